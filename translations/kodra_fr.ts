<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CommandBuilder</name>
    <message numerus="yes">
        <source>(%n more characters)</source>
        <translation>
            <numerusform>(%n caractère de plus)</numerusform>
            <numerusform>(%n caractères de plus)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContentColumns</name>
    <message>
        <source>video</source>
        <translation>vidéo</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>audio</translation>
    </message>
    <message>
        <source>subtitles</source>
        <translation>sous-titres</translation>
    </message>
    <message>
        <source>other</source>
        <translation>autre</translation>
    </message>
    <message>
        <source>default, forced</source>
        <translation>par défaut, forcée</translation>
    </message>
    <message>
        <source>default</source>
        <translation>par défaut</translation>
    </message>
    <message>
        <source>forced</source>
        <translation>forcée</translation>
    </message>
    <message>
        <source>%1 Hz, %2 ch</source>
        <translation>%1 Hz, %2 can.</translation>
    </message>
    <message>
        <source>%1, %2 fps</source>
        <translation>%1, %2 i/s</translation>
    </message>
    <message>
        <source>attachment</source>
        <translation>pièce jointe</translation>
    </message>
    <message>
        <source>chapters</source>
        <translation>chapitres</translation>
    </message>
    <message>
        <source>cue sheet</source>
        <translation>fichier CUE</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>balises</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContentItem</name>
    <message>
        <source>Chapters</source>
        <translation>Chapitres</translation>
    </message>
    <message>
        <source>Cuesheets</source>
        <translation>Fichiers CUE</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Balises</translation>
    </message>
</context>
<context>
    <name>ContentModel</name>
    <message>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Indicateurs</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>FolderCheck</name>
    <message>
        <source>no folder is given</source>
        <translation>aucun dossier n’est indiqué</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 est un fichier, pas un dossier</translation>
    </message>
    <message>
        <source>you can&apos;t write in %1</source>
        <translation>vous ne pouvez pas écrire dans %1</translation>
    </message>
    <message>
        <source>it can&apos;t be made: %1 isn&apos;t there</source>
        <translation>il ne peut pas être créé&#xa0;: %1 n’existe pas</translation>
    </message>
    <message>
        <source>it can&apos;t be made: %1 is a file</source>
        <translation>il ne peut pas être créé&#xa0;: %1 est un fichier</translation>
    </message>
    <message>
        <source>it can&apos;t be made: you can&apos;t write in %1</source>
        <translation>il ne peut pas être créé&#xa0;: vous ne pouvez pas écrire dans %1</translation>
    </message>
</context>
<context>
    <name>Inspection</name>
    <message numerus="yes">
        <source>%n Tracks found.</source>
        <translation>
            <numerusform>%n piste trouvée.</numerusform>
            <numerusform>%n pistes trouvées.</numerusform>
        </translation>
    </message>
    <message>
        <source>Only one Track found.</source>
        <translation>Une seule piste trouvée.</translation>
    </message>
    <message>
        <source>No Track found.</source>
        <translation>Aucune piste trouvée.</translation>
    </message>
    <message>
        <source>Attachments: %1 (%2,%3), UID: %4</source>
        <translation>Pièce jointe&#xa0;: %1 (%2,%3), UID&#xa0;: %4</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <extracomment>A track&apos;s name, quoted.</extracomment>
        <translation>«&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>(default, forced)</source>
        <translation>(par défaut, forcée)</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(par défaut)</translation>
    </message>
    <message>
        <source>(forced)</source>
        <translation>(forcée)</translation>
    </message>
    <message>
        <source>The file seems cut short: %1 of %2 bytes.</source>
        <translation>Le fichier semble tronqué&#xa0;: %1 octets sur %2.</translation>
    </message>
    <message>
        <source>Selection of a Matroska File...</source>
        <translation>Sélection d’un fichier Matroska...</translation>
    </message>
    <message>
        <source>Parsing %1 ...</source>
        <translation>Analyse de %1 ...</translation>
    </message>
    <message>
        <source>Muxing App found: %1</source>
        <translation>Application de multiplexage&#xa0;: %1</translation>
    </message>
    <message>
        <source>Writing App found: %1</source>
        <translation>Application d’écriture&#xa0;: %1</translation>
    </message>
    <message>
        <source>File Duration: %1</source>
        <translation>Durée du fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>Track %1: video (%2)</source>
        <translation>Piste %1&#xa0;: vidéo (%2)</translation>
    </message>
    <message>
        <source>Track %1: audio (%2 Hz, %3 ch, %4)</source>
        <translation>Piste %1&#xa0;: audio (%2 Hz, %3 can., %4)</translation>
    </message>
    <message>
        <source>Track %1: subtitles (%2)</source>
        <translation>Piste %1&#xa0;: sous-titres (%2)</translation>
    </message>
    <message>
        <source>Track %1: other (%2)</source>
        <translation>Piste %1&#xa0;: autre (%2)</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1&#xa0;kbit/s</translation>
    </message>
    <message>
        <source>No DocType (read as Matroska)</source>
        <translation>Aucun DocType (lu comme Matroska)</translation>
    </message>
    <message>
        <source>DocType: %1 (read as Matroska)</source>
        <extracomment>DocType is the name of a field of the file&apos;s header; %1 is its value as the file has it.</extracomment>
        <translation>DocType&#xa0;: %1 (lu comme Matroska)</translation>
    </message>
</context>
<context>
    <name>JobDisk</name>
    <message>
        <source>Left alone: %1, another user&apos;s</source>
        <translation>Laissé tel quel&#xa0;: %1, appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>Left alone: %1, it names no owner</source>
        <translation>Laissé tel quel&#xa0;: %1, aucun propriétaire n&apos;y est indiqué</translation>
    </message>
    <message>
        <source>Left alone: %1, a job&apos;s of another machine (%2)</source>
        <translation>Laissé tel quel&#xa0;: %1, tâche d&apos;une autre machine (%2)</translation>
    </message>
    <message>
        <source>Left alone: %1, from before the system was started, or another machine&apos;s</source>
        <translation>Laissé tel quel&#xa0;: %1, d&apos;avant le démarrage du système, ou d&apos;une autre machine</translation>
    </message>
    <message>
        <source>Put back as it was before an interrupted job: %1</source>
        <translation>Remis comme avant une tâche interrompue&#xa0;: %1</translation>
    </message>
    <message>
        <source>Kept: %1 holds what an interrupted job could not put back</source>
        <translation>Conservé&#xa0;: %1 contient ce qu&apos;une tâche interrompue n&apos;a pas pu remettre en place</translation>
    </message>
</context>
<context>
    <name>JobPlanner</name>
    <message>
        <source>The name template gives no name for track %1 of %2.</source>
        <translation>Le modèle de nom ne donne aucun nom à la piste %1 de %2.</translation>
    </message>
    <message>
        <source>; %1 in %2</source>
        <translation>&#xa0;; %1 dans %2</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>Elapsed %1</source>
        <translation>Écoulé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Elapsed %1, about %2 left</source>
        <translation>Écoulé&#xa0;: %1, reste environ %2</translation>
    </message>
    <message>
        <source>%1% – %2</source>
        <translation>%1&#xa0;% – %2</translation>
    </message>
    <message>
        <source>Took %1</source>
        <translation>Durée&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>JobRun</name>
    <message>
        <source>Cannot make the work folder %1: %2</source>
        <translation>Impossible de créer le dossier de travail %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not start: the job file</source>
        <translation>Démarrage impossible&#xa0;: le fichier de la tâche</translation>
    </message>
    <message>
        <source>Could not start: %1</source>
        <translation>Démarrage impossible&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Non écrit&#xa0;: %1</translation>
    </message>
    <message>
        <source>Incomplete: %1</source>
        <translation>Incomplet&#xa0;: %1</translation>
    </message>
    <message>
        <source>Also written: %1</source>
        <translation>Également écrit&#xa0;: %1</translation>
    </message>
    <message>
        <source>Thrown away: %1</source>
        <translation>Supprimé&#xa0;: %1</translation>
    </message>
    <message>
        <source>nothing of the selection</source>
        <translation>rien de la sélection</translation>
    </message>
    <message>
        <source>Skipped: %1 (%2)</source>
        <translation>Ignoré&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>Not started: %1</source>
        <translation>Non démarré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Completed: %1</source>
        <translation>Terminé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Échec&#xa0;: %1</translation>
    </message>
    <message>
        <source>Aborted: %1</source>
        <translation>Interrompu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Extraction aborted.</source>
        <translation>Extraction interrompue.</translation>
    </message>
    <message>
        <source>Extraction failed.</source>
        <translation>L’extraction a échoué.</translation>
    </message>
    <message numerus="yes">
        <source>Extraction completed (%n files skipped).</source>
        <translation>
            <numerusform>Extraction terminée (%n fichier ignoré).</numerusform>
            <numerusform>Extraction terminée (%n fichiers ignorés).</numerusform>
        </translation>
    </message>
    <message>
        <source>Extraction completed.</source>
        <translation>Extraction terminée.</translation>
    </message>
    <message>
        <source>Not a file: %1</source>
        <translation>Pas un fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 is an input of the job</source>
        <translation>%1 est une entrée de la tâche</translation>
    </message>
    <message>
        <source>%1 appeared during the job</source>
        <translation>%1 est apparu pendant la tâche</translation>
    </message>
    <message>
        <source>Written as %1: %2</source>
        <translation>Écrit sous le nom %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Annulé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed: %1: %2</source>
        <translation>Échec&#xa0;: %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>no work folder: %1</source>
        <translation>pas de dossier de travail&#xa0;: %1</translation>
    </message>
    <message>
        <source>could not be started</source>
        <translation>n&apos;a pas pu être lancé</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>code de sortie %1</translation>
    </message>
    <message numerus="yes">
        <source>%n outputs not written</source>
        <translation>
            <numerusform>%n sortie non écrite</numerusform>
            <numerusform>%n sorties non écrites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n outputs not a file</source>
        <translation>
            <numerusform>%n sortie qui n&apos;est pas un fichier</numerusform>
            <numerusform>%n sorties qui ne sont pas des fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n outputs incomplete</source>
        <translation>
            <numerusform>%n sortie incomplète</numerusform>
            <numerusform>%n sorties incomplètes</numerusform>
        </translation>
    </message>
    <message>
        <source>an output could not be moved into place</source>
        <translation>une sortie n&apos;a pas pu être mise à sa place</translation>
    </message>
    <message>
        <source>Your files were not touched: %1</source>
        <translation>Vos fichiers n’ont pas été touchés&#xa0;: %1</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>Écrit&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not extracted: %1</source>
        <translation>Non extrait&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not given its input&apos;s download mark: %1: %2</source>
        <translation>Sans la marque de téléchargement de l’entrée&#xa0;: %1&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once, as chosen</source>
        <translation>
            <numerusform>%n fichier à la fois, comme choisi</numerusform>
            <numerusform>%n fichiers à la fois, comme choisi</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file at once: the disk of %1 seeks</source>
        <translation>1 fichier à la fois&#xa0;: le disque de %1 fait des déplacements de tête</translation>
    </message>
    <message>
        <source>a virtual disk, which doesn&apos;t seek</source>
        <translation>un disque virtuel, sans déplacements de tête</translation>
    </message>
    <message>
        <source>the rotating disk&apos;s files are in memory</source>
        <translation>les fichiers du disque rotatif sont en mémoire</translation>
    </message>
    <message>
        <source>the rotating disk reads without seeking</source>
        <translation>le disque rotatif lit sans déplacements de tête</translation>
    </message>
    <message>
        <source>the disk doesn&apos;t seek</source>
        <translation>le disque ne fait pas de déplacements de tête</translation>
    </message>
    <message numerus="yes">
        <source>%n cores</source>
        <translation>
            <numerusform>%n cœur</numerusform>
            <numerusform>%n cœurs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files at once: %1, memory for no more, %2</source>
        <translation>
            <numerusform>%n fichier à la fois&#xa0;: %1, mémoire pour pas plus, %2</numerusform>
            <numerusform>%n fichiers à la fois&#xa0;: %1, mémoire pour pas plus, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files at once: %1, %2</source>
        <translation>
            <numerusform>%n fichier à la fois&#xa0;: %1, %2</numerusform>
            <numerusform>%n fichiers à la fois&#xa0;: %1, %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Afar</source>
        <translation>afar</translation>
    </message>
    <message>
        <source>Abkhazian</source>
        <translation>abkhaze</translation>
    </message>
    <message>
        <source>Avestan</source>
        <translation>avestique</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>afrikaans</translation>
    </message>
    <message>
        <source>Akan</source>
        <translation>akan</translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation>amharique</translation>
    </message>
    <message>
        <source>Aragonese</source>
        <translation>aragonais</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>arabe</translation>
    </message>
    <message>
        <source>Assamese</source>
        <translation>assamais</translation>
    </message>
    <message>
        <source>Avaric</source>
        <translation>avar</translation>
    </message>
    <message>
        <source>Aymara</source>
        <translation>aymara</translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation>azerbaïdjanais</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>bachkir</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>biélorusse</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>bulgare</translation>
    </message>
    <message>
        <source>Bihari</source>
        <translation>bihari</translation>
    </message>
    <message>
        <source>Bislama</source>
        <translation>bichelamar</translation>
    </message>
    <message>
        <source>Bambara</source>
        <translation>bambara</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>bengali</translation>
    </message>
    <message>
        <source>Tibetan</source>
        <translation>tibétain</translation>
    </message>
    <message>
        <source>Breton</source>
        <translation>breton</translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation>bosniaque</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>catalan</translation>
    </message>
    <message>
        <source>Chechen</source>
        <translation>tchétchène</translation>
    </message>
    <message>
        <source>Chamorro</source>
        <translation>chamorro</translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation>corse</translation>
    </message>
    <message>
        <source>Cree</source>
        <translation>cree</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>tchèque</translation>
    </message>
    <message>
        <source>Church Slavic</source>
        <translation>slavon d’église</translation>
    </message>
    <message>
        <source>Chuvash</source>
        <translation>tchouvache</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>gallois</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>danois</translation>
    </message>
    <message>
        <source>German</source>
        <translation>allemand</translation>
    </message>
    <message>
        <source>Divehi</source>
        <translation>maldivien</translation>
    </message>
    <message>
        <source>Dzongkha</source>
        <translation>dzongkha</translation>
    </message>
    <message>
        <source>Ewe</source>
        <translation>éwé</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>grec</translation>
    </message>
    <message>
        <source>English</source>
        <translation>anglais</translation>
    </message>
    <message>
        <source>Esperanto</source>
        <translation>espéranto</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>espagnol</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>estonien</translation>
    </message>
    <message>
        <source>Basque</source>
        <translation>basque</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>persan</translation>
    </message>
    <message>
        <source>Fulah</source>
        <translation>peul</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>finnois</translation>
    </message>
    <message>
        <source>Fijian</source>
        <translation>fidjien</translation>
    </message>
    <message>
        <source>Faroese</source>
        <translation>féroïen</translation>
    </message>
    <message>
        <source>French</source>
        <translation>français</translation>
    </message>
    <message>
        <source>Western Frisian</source>
        <translation>frison occidental</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>irlandais</translation>
    </message>
    <message>
        <source>Scottish Gaelic</source>
        <translation>gaélique écossais</translation>
    </message>
    <message>
        <source>Galician</source>
        <translation>galicien</translation>
    </message>
    <message>
        <source>Guarani</source>
        <translation>guarani</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>goudjarati</translation>
    </message>
    <message>
        <source>Manx</source>
        <translation>mannois</translation>
    </message>
    <message>
        <source>Hausa</source>
        <translation>haoussa</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>hébreu</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>hindi</translation>
    </message>
    <message>
        <source>Hiri Motu</source>
        <translation>hiri motu</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>croate</translation>
    </message>
    <message>
        <source>Haitian</source>
        <translation>créole haïtien</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>hongrois</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>arménien</translation>
    </message>
    <message>
        <source>Herero</source>
        <translation>héréro</translation>
    </message>
    <message>
        <source>Interlingua</source>
        <translation>interlingua</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>indonésien</translation>
    </message>
    <message>
        <source>Interlingue</source>
        <translation>interlingue</translation>
    </message>
    <message>
        <source>Igbo</source>
        <translation>igbo</translation>
    </message>
    <message>
        <source>Sichuan Yi</source>
        <translation>yi du Sichuan</translation>
    </message>
    <message>
        <source>Inupiaq</source>
        <translation>inupiaq</translation>
    </message>
    <message>
        <source>Ido</source>
        <translation>ido</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>islandais</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>italien</translation>
    </message>
    <message>
        <source>Inuktitut</source>
        <translation>inuktitut</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>japonais</translation>
    </message>
    <message>
        <source>Javanese</source>
        <translation>javanais</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>géorgien</translation>
    </message>
    <message>
        <source>Kongo</source>
        <translation>kikongo</translation>
    </message>
    <message>
        <source>Kikuyu</source>
        <translation>kikuyu</translation>
    </message>
    <message>
        <source>Kuanyama</source>
        <translation>kuanyama</translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation>kazakh</translation>
    </message>
    <message>
        <source>Kalaallisut</source>
        <translation>groenlandais</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>khmer</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>kannada</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>coréen</translation>
    </message>
    <message>
        <source>Kanuri</source>
        <translation>kanouri</translation>
    </message>
    <message>
        <source>Kashmiri</source>
        <translation>cachemiri</translation>
    </message>
    <message>
        <source>Kurdish</source>
        <translation>kurde</translation>
    </message>
    <message>
        <source>Komi</source>
        <translation>komi</translation>
    </message>
    <message>
        <source>Cornish</source>
        <translation>cornique</translation>
    </message>
    <message>
        <source>Kyrgyz</source>
        <translation>kirghize</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>latin</translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation>luxembourgeois</translation>
    </message>
    <message>
        <source>Ganda</source>
        <translation>ganda</translation>
    </message>
    <message>
        <source>Limburgish</source>
        <translation>limbourgeois</translation>
    </message>
    <message>
        <source>Lingala</source>
        <translation>lingala</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>lao</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>lituanien</translation>
    </message>
    <message>
        <source>Luba-Katanga</source>
        <translation>luba-katanga</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>letton</translation>
    </message>
    <message>
        <source>Malagasy</source>
        <translation>malgache</translation>
    </message>
    <message>
        <source>Marshallese</source>
        <translation>marshallais</translation>
    </message>
    <message>
        <source>Maori</source>
        <translation>maori</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>macédonien</translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation>malayalam</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>mongol</translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation>marathi</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>malais</translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation>maltais</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>birman</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>nauruan</translation>
    </message>
    <message>
        <source>Norwegian Bokmål</source>
        <translation>norvégien bokmål</translation>
    </message>
    <message>
        <source>North Ndebele</source>
        <translation>ndébélé du Nord</translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation>népalais</translation>
    </message>
    <message>
        <source>Ndonga</source>
        <translation>ndonga</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>néerlandais</translation>
    </message>
    <message>
        <source>Norwegian Nynorsk</source>
        <translation>norvégien nynorsk</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>norvégien</translation>
    </message>
    <message>
        <source>South Ndebele</source>
        <translation>ndébélé du Sud</translation>
    </message>
    <message>
        <source>Navajo</source>
        <translation>navajo</translation>
    </message>
    <message>
        <source>Chichewa</source>
        <translation>chichewa</translation>
    </message>
    <message>
        <source>Occitan</source>
        <translation>occitan</translation>
    </message>
    <message>
        <source>Ojibwa</source>
        <translation>ojibwa</translation>
    </message>
    <message>
        <source>Oromo</source>
        <translation>oromo</translation>
    </message>
    <message>
        <source>Odia</source>
        <translation>odia</translation>
    </message>
    <message>
        <source>Ossetian</source>
        <translation>ossète</translation>
    </message>
    <message>
        <source>Punjabi</source>
        <translation>pendjabi</translation>
    </message>
    <message>
        <source>Pali</source>
        <translation>pali</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>polonais</translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation>pachto</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>portugais</translation>
    </message>
    <message>
        <source>Quechua</source>
        <translation>quechua</translation>
    </message>
    <message>
        <source>Romansh</source>
        <translation>romanche</translation>
    </message>
    <message>
        <source>Rundi</source>
        <translation>roundi</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>roumain</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>russe</translation>
    </message>
    <message>
        <source>Kinyarwanda</source>
        <translation>kinyarwanda</translation>
    </message>
    <message>
        <source>Sanskrit</source>
        <translation>sanskrit</translation>
    </message>
    <message>
        <source>Sardinian</source>
        <translation>sarde</translation>
    </message>
    <message>
        <source>Sindhi</source>
        <translation>sindhi</translation>
    </message>
    <message>
        <source>Northern Sami</source>
        <translation>same du Nord</translation>
    </message>
    <message>
        <source>Sango</source>
        <translation>sango</translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation>cingalais</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>slovaque</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>slovène</translation>
    </message>
    <message>
        <source>Samoan</source>
        <translation>samoan</translation>
    </message>
    <message>
        <source>Shona</source>
        <translation>shona</translation>
    </message>
    <message>
        <source>Somali</source>
        <translation>somali</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>albanais</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>serbe</translation>
    </message>
    <message>
        <source>Swati</source>
        <translation>swati</translation>
    </message>
    <message>
        <source>Southern Sotho</source>
        <translation>sotho du Sud</translation>
    </message>
    <message>
        <source>Sundanese</source>
        <translation>soundanais</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>suédois</translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation>swahili</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>tamoul</translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation>télougou</translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation>tadjik</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>thaï</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>tigrigna</translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation>turkmène</translation>
    </message>
    <message>
        <source>Tagalog</source>
        <translation>tagalog</translation>
    </message>
    <message>
        <source>Tswana</source>
        <translation>tswana</translation>
    </message>
    <message>
        <source>Tongan</source>
        <translation>tongien</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>turc</translation>
    </message>
    <message>
        <source>Tsonga</source>
        <translation>tsonga</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>tatar</translation>
    </message>
    <message>
        <source>Twi</source>
        <translation>twi</translation>
    </message>
    <message>
        <source>Tahitian</source>
        <translation>tahitien</translation>
    </message>
    <message>
        <source>Uyghur</source>
        <translation>ouïghour</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>ukrainien</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>ourdou</translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation>ouzbek</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>venda</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>vietnamien</translation>
    </message>
    <message>
        <source>Volapük</source>
        <translation>volapük</translation>
    </message>
    <message>
        <source>Walloon</source>
        <translation>wallon</translation>
    </message>
    <message>
        <source>Wolof</source>
        <translation>wolof</translation>
    </message>
    <message>
        <source>Xhosa</source>
        <translation>xhosa</translation>
    </message>
    <message>
        <source>Yiddish</source>
        <translation>yiddish</translation>
    </message>
    <message>
        <source>Yoruba</source>
        <translation>yoruba</translation>
    </message>
    <message>
        <source>Zhuang</source>
        <translation>zhuang</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>chinois</translation>
    </message>
    <message>
        <source>Zulu</source>
        <translation>zoulou</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 et %n autre</numerusform>
            <numerusform>%1 et %n autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MoveJournal</name>
    <message>
        <source>Not moved: %1: %2</source>
        <translation>Non déplacé&#xa0;: %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not take back %1: %2</source>
        <translation>Impossible de reprendre %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not put back %1: it is kept in %2</source>
        <translation>Impossible de remettre %1 en place&#xa0;: il est conservé dans %2</translation>
    </message>
    <message>
        <source>Could not read the journal %1</source>
        <translation>Impossible de lire le journal %1</translation>
    </message>
</context>
<context>
    <name>NameTemplate</name>
    <message>
        <source>The name template has a &apos;}&apos; without its &apos;{&apos;.</source>
        <translation>Le modèle de nom contient un &apos;}&apos; sans son &apos;{&apos;.</translation>
    </message>
    <message>
        <source>The name template has a &apos;{&apos; without its &apos;}&apos;.</source>
        <translation>Le modèle de nom contient un &apos;{&apos; sans son &apos;}&apos;.</translation>
    </message>
    <message>
        <source>The name template has an unknown field {%1}; the fields are {file}, {track}, {type}, {lang}, {lang2}, {name}, {codec}, {forced} and {ext}.</source>
        <extracomment>The words in braces are the template&apos;s fields: they stay as they are.</extracomment>
        <translation>Le modèle de nom contient un champ inconnu {%1}&#xa0;; les champs sont {file}, {track}, {type}, {lang}, {lang2}, {name}, {codec}, {forced} et {ext}.</translation>
    </message>
    <message>
        <source>The name template is empty.</source>
        <translation>Le modèle de nom est vide.</translation>
    </message>
    <message>
        <source>The name template names a folder: a name can&apos;t hold &apos;%1&apos;.</source>
        <translation>Le modèle de nom désigne un dossier&#xa0;: un nom ne peut pas contenir &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>OutputCheck</name>
    <message>
        <source>(a symbolic link: the link is replaced, not what it points to)</source>
        <translation>(un lien symbolique&#xa0;: c’est le lien qui est remplacé, pas sa cible)</translation>
    </message>
    <message>
        <source>(a FIFO, not a file)</source>
        <translation>(une FIFO, pas un fichier)</translation>
    </message>
    <message>
        <source>(a device or socket, not a file)</source>
        <translation>(un périphérique ou un socket, pas un fichier)</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>When the job succeeds, it replaces this one:
%1

Replace it?</source>
        <translation>Si la tâche réussit, elle remplacera cet élément&#xa0;:
%1

Le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>When the job succeeds, it replaces these:
%1

Replace them?</source>
        <translation>Si la tâche réussit, elle remplacera ces éléments&#xa0;:
%1

Les remplacer&#xa0;?</translation>
    </message>
</context>
<context>
    <name>Selection</name>
    <message numerus="yes">
        <source>%n tracks</source>
        <translation>
            <numerusform>%n piste</numerusform>
            <numerusform>%n pistes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n attachments</source>
        <translation>
            <numerusform>%n pièce jointe</numerusform>
            <numerusform>%n pièces jointes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapter files</source>
        <translation>
            <numerusform>%n fichier de chapitres</numerusform>
            <numerusform>%n fichiers de chapitres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cue sheets</source>
        <translation>
            <numerusform>%n fichier CUE</numerusform>
            <numerusform>%n fichiers CUE</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tag files</source>
        <translation>
            <numerusform>%n fichier de balises</numerusform>
            <numerusform>%n fichiers de balises</numerusform>
        </translation>
    </message>
    <message>
        <source>no %1 video track</source>
        <translation>aucune piste vidéo en %1</translation>
    </message>
    <message>
        <source>no %1 audio track</source>
        <translation>aucune piste audio en %1</translation>
    </message>
    <message>
        <source>no %1 subtitles track</source>
        <translation>aucune piste de sous-titres en %1</translation>
    </message>
    <message>
        <source>no %1 other track</source>
        <translation>aucune piste de type autre en %1</translation>
    </message>
    <message>
        <source>no such an attachment</source>
        <translation>aucune pièce jointe de ce type</translation>
    </message>
    <message>
        <source>no %1 attachment</source>
        <translation>aucune pièce jointe de type %1</translation>
    </message>
    <message>
        <source>no chapters</source>
        <translation>aucun chapitre</translation>
    </message>
    <message>
        <source>no cue sheet</source>
        <translation>aucun fichier CUE</translation>
    </message>
    <message>
        <source>no tags</source>
        <translation>aucune balise</translation>
    </message>
    <message>
        <source>nothing to extract</source>
        <translation>rien à extraire</translation>
    </message>
    <message numerus="yes">
        <source>%n files: %1</source>
        <translation>
            <numerusform>%n fichier&#xa0;: %1</numerusform>
            <numerusform>%n fichiers&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>chapters</source>
        <translation>chapitres</translation>
    </message>
    <message>
        <source>Also: %1: %2</source>
        <translation>Également&#xa0;: %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>TBrowseForm</name>
    <message>
        <source>Browse path</source>
        <translation>Choisir le chemin</translation>
    </message>
    <message>
        <source>Browse mkvextract here...</source>
        <translation>Choisissez ici mkvextract...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Path of mkvextract</source>
        <translation>Chemin de mkvextract</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Choose the mkvextract program</source>
        <translation>Choisir le programme mkvextract</translation>
    </message>
    <message>
        <source>Exe Files (*.exe)</source>
        <translation>Fichiers exécutables (*.exe)</translation>
    </message>
    <message>
        <source>Executable Files (*)</source>
        <translation>Fichiers exécutables (*)</translation>
    </message>
    <message>
        <source>Browse mkvtoolnix directory first...</source>
        <translation>Choisissez d’abord mkvextract...</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
    <message>
        <source>it is not a program that can be run</source>
        <translation>ce n’est pas un programme exécutable</translation>
    </message>
    <message>
        <source>it can&apos;t be started</source>
        <translation>il ne peut pas être lancé</translation>
    </message>
    <message>
        <source>it did not end within 5 seconds</source>
        <translation>il ne s’est pas terminé en 5 secondes</translation>
    </message>
    <message>
        <source>it said nothing</source>
        <translation>il n’a rien répondu</translation>
    </message>
    <message>
        <source>it answered &quot;%1&quot;</source>
        <translation>il a répondu «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>What the tool says it is</source>
        <translation>Ce que l’outil dit de lui-même</translation>
    </message>
    <message>
        <source>%1 is not mkvextract: asked for its version, %2.</source>
        <translation>%1 n’est pas mkvextract&#xa0;: interrogé sur sa version, %2.</translation>
    </message>
</context>
<context>
    <name>TDosCommand</name>
    <message>
        <source>%1 doesn&apos;t exist.</source>
        <translation>%1 n’existe pas.</translation>
    </message>
</context>
<context>
    <name>TJvWizard</name>
    <message>
        <source>To &amp;Start Page</source>
        <translation>Première pag&amp;e</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>Dernière pa&amp;ge</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Suivant &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Terminer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Matroska Audio Files (*.mka)</source>
        <translation>Fichiers audio Matroska (*.mka)</translation>
    </message>
    <message>
        <source>Matroska Video Files (*.mkv)</source>
        <translation>Fichiers vidéo Matroska (*.mkv)</translation>
    </message>
    <message>
        <source>Matroska Subtitles Files (*.mks)</source>
        <translation>Fichiers de sous-titres Matroska (*.mks)</translation>
    </message>
    <message>
        <source>Matroska Files (*.*)</source>
        <translation>Fichiers Matroska (*.*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not appear to be a valid Matroska file!</source>
        <translation>«&#xa0;%1&#xa0;» ne semble pas être un fichier Matroska valide&#xa0;!</translation>
    </message>
    <message>
        <source>None of these files appears to be a valid Matroska file:
%1</source>
        <translation>Aucun de ces fichiers ne semble être un fichier Matroska valide&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Also: %1: not a Matroska file, left out</source>
        <translation>Également&#xa0;: %1&#xa0;: pas un fichier Matroska, laissé de côté</translation>
    </message>
    <message>
        <source>Select an Output Folder :</source>
        <translation>Choisissez un dossier de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>The output folder %1 can&apos;t be used: %2.</source>
        <translation>Le dossier de sortie %1 ne peut pas être utilisé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Output Folder selection...</source>
        <translation>Sélection du dossier de sortie...</translation>
    </message>
    <message>
        <source>Save in : %1</source>
        <translation>Enregistrer dans&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossible de créer le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>%1 has %2</source>
        <translation>%1 n’a %2</translation>
    </message>
    <message>
        <source>Select Input and Output</source>
        <translation>Choisir l’entrée et la sortie</translation>
    </message>
    <message>
        <source>First choose a Matroska File, then select an Output Folder to save your files.</source>
        <translation>Choisissez d’abord un fichier Matroska, puis un dossier de sortie pour vos fichiers.</translation>
    </message>
    <message>
        <source>Extraction Settings</source>
        <translation>Réglages de l’extraction</translation>
    </message>
    <message>
        <source>Here select tracks, attachments and/or Chapters files if they are available.</source>
        <translation>Choisissez ici les pistes, pièces jointes et/ou fichiers de chapitres disponibles.</translation>
    </message>
    <message>
        <source>Extracting Streams</source>
        <translation>Extraction des flux</translation>
    </message>
    <message>
        <source>If you wish you can abort the process and go back to adjust the settings again.</source>
        <translation>Vous pouvez interrompre l’opération et revenir en arrière pour modifier les réglages.</translation>
    </message>
    <message>
        <source>Matroska file</source>
        <translation>Fichier Matroska</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Dossier...</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Choose the mkvextract program</source>
        <translation>Choisir le programme mkvextract</translation>
    </message>
    <message>
        <source>&amp;Matroska file:</source>
        <translation>Fichier &amp;Matroska&#xa0;:</translation>
    </message>
    <message>
        <source>Extraction settings</source>
        <translation>Réglages de l’extraction</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>What the selection takes of every file</source>
        <translation>Ce que la sélection prend de chaque fichier</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Chapters format</source>
        <translation>Format des chapitres</translation>
    </message>
    <message>
        <source>Also extract the timestamps of every ticked track</source>
        <translation>Extraire aussi les horodatages de chaque piste cochée</translation>
    </message>
    <message>
        <source>Also extract the index entries (cues) of every ticked track</source>
        <translation>Extraire aussi les entrées d’index (cues) de chaque piste cochée</translation>
    </message>
    <message>
        <source>The names of old: the input&apos;s name and the track&apos;s number</source>
        <translation>Les noms d’origine&#xa0;: le nom de l’entrée et le numéro de la piste</translation>
    </message>
    <message>
        <source>For media players: Film.de.srt, Film.de.forced.srt</source>
        <translation>Pour les lecteurs multimédias&#xa0;: Film.fr.srt, Film.fr.forced.srt</translation>
    </message>
    <message>
        <source>Fields: {file} {track} {type} {lang} {lang2} {name} {codec} {forced} {ext}</source>
        <extracomment>The words in braces are the name template&apos;s fields: they stay as they are.</extracomment>
        <translation>Champs&#xa0;: {file} {track} {type} {lang} {lang2} {name} {codec} {forced} {ext}</translation>
    </message>
    <message>
        <source>Na&amp;mes:</source>
        <translation>&amp;Noms&#xa0;:</translation>
    </message>
    <message>
        <source>Name of the first track</source>
        <translation>Nom de la première piste</translation>
    </message>
    <message>
        <source>As the format</source>
        <translation>Selon le format</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Brut</translation>
    </message>
    <message>
        <source>Raw with codec private data</source>
        <translation>Brut avec les données privées du codec</translation>
    </message>
    <message>
        <source>Track &amp;data:</source>
        <translation>&amp;Données des pistes&#xa0;:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Files at &amp;once:</source>
        <translation>Fichiers à la &amp;fois&#xa0;:</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>What the job writes and the room for it</source>
        <translation>Ce que la tâche écrit et la place disponible</translation>
    </message>
    <message>
        <source>The time the job has taken and has left</source>
        <translation>Le temps écoulé et restant de la tâche</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened: no file manager took it.</source>
        <translation>Le dossier %1 n’a pas pu être ouvert&#xa0;: aucun gestionnaire de fichiers ne l’a pris en charge.</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Copy All Lines</source>
        <translation>Copier toutes les lignes</translation>
    </message>
    <message>
        <source>%1 is not a regular file; the settings start from their defaults.</source>
        <translation>%1 n’est pas un fichier ordinaire&#xa0;; les réglages repartent de leurs valeurs par défaut.</translation>
    </message>
    <message>
        <source>Kodra Wizard started.</source>
        <translation>Kodra Wizard a démarré.</translation>
    </message>
    <message>
        <source>A job is running. Stop it and quit?</source>
        <translation>Une tâche est en cours. L’arrêter et quitter&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure you want to quit the Wizard ?</source>
        <translation>Voulez-vous vraiment quitter l’assistant&#xa0;?</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
    <message>
        <source>The folder %1 is not remembered for the next start: its name holds a line break.</source>
        <translation>Le dossier %1 n’est pas retenu pour le prochain démarrage&#xa0;: son nom contient un saut de ligne.</translation>
    </message>
    <message>
        <source>Log Files (*.log)</source>
        <translation>Fichiers journaux (*.log)</translation>
    </message>
    <message>
        <source>%1 was not found at %2. Choose it with Tool... on the first page.</source>
        <translation>%1 est introuvable à l’emplacement %2. Choisissez-le avec «&#xa0;Outil...&#xa0;» sur la première page.</translation>
    </message>
    <message>
        <source>(no path)</source>
        <translation>(aucun chemin)</translation>
    </message>
    <message>
        <source>Up to %1 to write</source>
        <translation>Jusqu’à %1 à écrire</translation>
    </message>
    <message>
        <source>About %1 to write</source>
        <translation>Environ %1 à écrire</translation>
    </message>
    <message>
        <source>%1, %2 free</source>
        <translation>%1, %2 libres</translation>
    </message>
    <message>
        <source>%1 changed since it was opened.</source>
        <translation>%1 a changé depuis son ouverture.</translation>
    </message>
    <message>
        <source>%1 changed since it was opened. Open it again to extract from it.</source>
        <translation>%1 a changé depuis son ouverture. Ouvrez-le à nouveau pour en extraire.</translation>
    </message>
    <message>
        <source>%1 changed since it was opened; it was read again, and its job is the same.</source>
        <translation>%1 a changé depuis son ouverture&#xa0;; il a été relu, et sa tâche reste la même.</translation>
    </message>
    <message>
        <source>The job can&apos;t write %1: a folder of that name is in the output folder.</source>
        <translation>La tâche ne peut pas écrire %1&#xa0;: un dossier de ce nom se trouve dans le dossier de sortie.</translation>
    </message>
    <message>
        <source>The job writes up to %1, and the output folder&apos;s disk has %2 free.

Start it anyway?</source>
        <translation>La tâche écrira jusqu’à %1, et le disque du dossier de sortie a %2 libres.

La démarrer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>The job writes about %1, and the output folder&apos;s disk has %2 free.

Start it anyway?</source>
        <translation>La tâche écrira environ %1, et le disque du dossier de sortie a %2 libres.

La démarrer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Extraction started.</source>
        <translation>Extraction démarrée.</translation>
    </message>
    <message>
        <source>Extraction is running...</source>
        <translation>Extraction en cours...</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 done, %n running</source>
        <translation>
            <numerusform>Fichiers terminés&#xa0;: %1 sur %2, en cours&#xa0;: %n</numerusform>
            <numerusform>Fichiers terminés&#xa0;: %1 sur %2, en cours&#xa0;: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A further file&apos;s name and what its summary says of it.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Fichier introuvable&#xa0;: %1</translation>
    </message>
    <message>
        <source>Can&apos;t read %1: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Also: %1, left out</source>
        <extracomment>The reason names the file: &quot;No such file: NAME&quot;, &quot;Can&apos;t read NAME: REASON&quot;.</extracomment>
        <translation>Également&#xa0;: %1, laissé de côté</translation>
    </message>
    <message>
        <source>The folder %1 is taken in the input&apos;s folder %2: %3</source>
        <translation>Le dossier %1 est pris dans le dossier du fichier d’entrée %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>&amp;Extract</source>
        <translation>E&amp;xtraire</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Interrompre</translation>
    </message>
    <message>
        <source>&amp;Chapters</source>
        <translation>&amp;Chapitres</translation>
    </message>
    <message>
        <source>&amp;Cuesheets</source>
        <translation>Fichiers &amp;CUE</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Tool...</source>
        <translation>Ou&amp;til...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À p&amp;ropos...</translation>
    </message>
    <message>
        <source>O&amp;utput folder:</source>
        <translation>Dossier de sort&amp;ie&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>G&amp;énéral</translation>
    </message>
    <message>
        <source>Check &amp;All</source>
        <translation>&amp;Tout cocher</translation>
    </message>
    <message>
        <source>Check Non&amp;e</source>
        <translation>To&amp;ut décocher</translation>
    </message>
    <message>
        <source>&amp;XML Format</source>
        <translation>Format &amp;XML</translation>
    </message>
    <message>
        <source>OGM &amp;Format</source>
        <translation>Format OG&amp;M</translation>
    </message>
    <message>
        <source>T&amp;imestamps</source>
        <translation>&amp;Horodatages</translation>
    </message>
    <message>
        <source>C&amp;ues</source>
        <translation>&amp;Index (cues)</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Lo&amp;g</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>&amp;Command Lines</source>
        <translation>&amp;Lignes de commande</translation>
    </message>
    <message>
        <source>%1 does not answer as mkvextract does.</source>
        <translation>%1 ne répond pas comme mkvextract.</translation>
    </message>
    <message>
        <source>About Kodra Wizard</source>
        <translation>À propos de Kodra Wizard</translation>
    </message>
    <message>
        <source>Kodra Wizard %1

Takes tracks, attachments, chapters, cue sheets and tags out of Matroska files with mkvextract.

Licence: MIT

The tool: %2
%3</source>
        <translation>Kodra Wizard %1

Extrait pistes, pièces jointes, chapitres, fichiers CUE et balises des fichiers Matroska avec mkvextract.

Licence&#xa0;: MIT

L’outil&#xa0;: %2
%3</translation>
    </message>
    <message>
        <source>It does not answer as mkvextract does.</source>
        <translation>Il ne répond pas comme mkvextract.</translation>
    </message>
    <message>
        <source>Matroska and WebM files</source>
        <translation>Fichiers Matroska et WebM</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>any language</source>
        <translation>toute langue</translation>
    </message>
    <message>
        <source>Tic&amp;k:</source>
        <translation>Cocher a&amp;vec&#xa0;:</translation>
    </message>
    <message>
        <source>Type to tick</source>
        <translation>Type à cocher</translation>
    </message>
    <message>
        <source>every type</source>
        <translation>tout type</translation>
    </message>
    <message>
        <source>video</source>
        <translation>vidéo</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>audio</translation>
    </message>
    <message>
        <source>subtitles</source>
        <translation>sous-titres</translation>
    </message>
    <message>
        <source>Language to tick</source>
        <translation>Langue à cocher</translation>
    </message>
    <message>
        <source>Flag to tick</source>
        <translation>Indicateur à cocher</translation>
    </message>
    <message>
        <source>any flag</source>
        <translation>tout indicateur</translation>
    </message>
    <message>
        <source>forced</source>
        <translation>forcée</translation>
    </message>
    <message>
        <source>default</source>
        <translation>par défaut</translation>
    </message>
    <message>
        <source>&amp;Tick</source>
        <translation>Coche&amp;r</translation>
    </message>
    <message>
        <source>Tick these tracks in every open file</source>
        <translation>Cocher ces pistes dans chaque fichier ouvert</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>For media players</source>
        <translation>Pour les lecteurs multimédias</translation>
    </message>
    <message>
        <source>Names of the outputs</source>
        <translation>Noms des sorties</translation>
    </message>
    <message>
        <source>Out&amp;put</source>
        <translation>S&amp;ortie</translation>
    </message>
    <message>
        <source>Beside each file</source>
        <translation>À côté de chaque fichier</translation>
    </message>
    <message>
        <source>Also: %1: the same file as %2, taken once</source>
        <translation>Également : %1 : le même fichier que %2, pris une seule fois</translation>
    </message>
</context>
<context>
    <name>TQtDialogs</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
</context>
</TS>
