<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandBuilder</name>
    <message numerus="yes">
        <source>(%n more characters)</source>
        <translation>
            <numerusform>(%n weiteres Zeichen)</numerusform>
            <numerusform>(%n weitere Zeichen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContentColumns</name>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>default, forced</source>
        <translation>Standard, erzwungen</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>forced</source>
        <translation>erzwungen</translation>
    </message>
    <message>
        <source>%1 Hz, %2 ch</source>
        <translation>%1 Hz, %2 Kan.</translation>
    </message>
    <message>
        <source>%1, %2 fps</source>
        <translation>%1, %2 B/s</translation>
    </message>
    <message>
        <source>attachment</source>
        <translation>Anhang</translation>
    </message>
    <message>
        <source>chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>cue sheet</source>
        <translation>Cue-Sheet</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>Tags</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiterer</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContentItem</name>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Cuesheets</source>
        <translation>Cue-Sheets</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
</context>
<context>
    <name>ContentModel</name>
    <message>
        <source>Item</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Merkmale</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>FolderCheck</name>
    <message>
        <source>no folder is given</source>
        <translation>es ist kein Ordner angegeben</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 ist eine Datei, kein Ordner</translation>
    </message>
    <message>
        <source>you can&apos;t write in %1</source>
        <translation>Sie können nicht in %1 schreiben</translation>
    </message>
    <message>
        <source>it can&apos;t be made: %1 isn&apos;t there</source>
        <translation>er kann nicht angelegt werden: %1 ist nicht vorhanden</translation>
    </message>
    <message>
        <source>it can&apos;t be made: %1 is a file</source>
        <translation>er kann nicht angelegt werden: %1 ist eine Datei</translation>
    </message>
    <message>
        <source>it can&apos;t be made: you can&apos;t write in %1</source>
        <translation>er kann nicht angelegt werden: Sie können nicht in %1 schreiben</translation>
    </message>
</context>
<context>
    <name>Inspection</name>
    <message numerus="yes">
        <source>%n Tracks found.</source>
        <translation>
            <numerusform>%n Spur gefunden.</numerusform>
            <numerusform>%n Spuren gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Only one Track found.</source>
        <translation>Nur eine Spur gefunden.</translation>
    </message>
    <message>
        <source>No Track found.</source>
        <translation>Keine Spur gefunden.</translation>
    </message>
    <message>
        <source>Attachments: %1 (%2,%3), UID: %4</source>
        <translation>Anhang: %1 (%2,%3), UID: %4</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <extracomment>A track&apos;s name, quoted.</extracomment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>(default, forced)</source>
        <translation>(Standard, erzwungen)</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(Standard)</translation>
    </message>
    <message>
        <source>(forced)</source>
        <translation>(erzwungen)</translation>
    </message>
    <message>
        <source>The file seems cut short: %1 of %2 bytes.</source>
        <translation>Die Datei scheint abgeschnitten: %1 von %2 Bytes.</translation>
    </message>
    <message>
        <source>Selection of a Matroska File...</source>
        <translation>Auswahl einer Matroska-Datei...</translation>
    </message>
    <message>
        <source>Parsing %1 ...</source>
        <translation>%1 wird gelesen ...</translation>
    </message>
    <message>
        <source>Muxing App found: %1</source>
        <translation>Muxing-Anwendung: %1</translation>
    </message>
    <message>
        <source>Writing App found: %1</source>
        <translation>Schreibende Anwendung: %1</translation>
    </message>
    <message>
        <source>File Duration: %1</source>
        <translation>Dauer der Datei: %1</translation>
    </message>
    <message>
        <source>Track %1: video (%2)</source>
        <translation>Spur %1: Video (%2)</translation>
    </message>
    <message>
        <source>Track %1: audio (%2 Hz, %3 ch, %4)</source>
        <translation>Spur %1: Audio (%2 Hz, %3 Kan., %4)</translation>
    </message>
    <message>
        <source>Track %1: subtitles (%2)</source>
        <translation>Spur %1: Untertitel (%2)</translation>
    </message>
    <message>
        <source>Track %1: other (%2)</source>
        <translation>Spur %1: Sonstiges (%2)</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>No DocType (read as Matroska)</source>
        <translation>Kein DocType (als Matroska gelesen)</translation>
    </message>
    <message>
        <source>DocType: %1 (read as Matroska)</source>
        <extracomment>DocType is the name of a field of the file&apos;s header; %1 is its value as the file has it.</extracomment>
        <translation>DocType: %1 (als Matroska gelesen)</translation>
    </message>
</context>
<context>
    <name>JobDisk</name>
    <message>
        <source>Left alone: %1, another user&apos;s</source>
        <translation>Unberührt gelassen: %1, gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>Left alone: %1, it names no owner</source>
        <translation>Unberührt gelassen: %1, nennt keinen Eigentümer</translation>
    </message>
    <message>
        <source>Left alone: %1, a job&apos;s of another machine (%2)</source>
        <translation>Unberührt gelassen: %1, Auftrag eines anderen Rechners (%2)</translation>
    </message>
    <message>
        <source>Left alone: %1, from before the system was started, or another machine&apos;s</source>
        <translation>Unberührt gelassen: %1, von vor dem Systemstart oder von einem anderen Rechner</translation>
    </message>
    <message>
        <source>Put back as it was before an interrupted job: %1</source>
        <translation>Wiederhergestellt wie vor einem unterbrochenen Auftrag: %1</translation>
    </message>
    <message>
        <source>Kept: %1 holds what an interrupted job could not put back</source>
        <translation>Behalten: %1 enthält, was ein unterbrochener Auftrag nicht zurücklegen konnte</translation>
    </message>
</context>
<context>
    <name>JobPlanner</name>
    <message>
        <source>The name template gives no name for track %1 of %2.</source>
        <translation>Die Namensvorlage ergibt keinen Namen für Spur %1 von %2.</translation>
    </message>
    <message>
        <source>; %1 in %2</source>
        <translation>; %1: %2</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>Elapsed %1</source>
        <translation>Verstrichen: %1</translation>
    </message>
    <message>
        <source>Elapsed %1, about %2 left</source>
        <translation>Verstrichen: %1, noch etwa %2</translation>
    </message>
    <message>
        <source>%1% – %2</source>
        <translation>%1&#xa0;% – %2</translation>
    </message>
    <message>
        <source>Took %1</source>
        <translation>Dauer: %1</translation>
    </message>
</context>
<context>
    <name>JobRun</name>
    <message>
        <source>Cannot make the work folder %1: %2</source>
        <translation>Der Arbeitsordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Could not start: the job file</source>
        <translation>Konnte nicht gestartet werden: die Auftragsdatei</translation>
    </message>
    <message>
        <source>Could not start: %1</source>
        <translation>Konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>Incomplete: %1</source>
        <translation>Unvollständig: %1</translation>
    </message>
    <message>
        <source>Also written: %1</source>
        <translation>Ebenfalls geschrieben: %1</translation>
    </message>
    <message>
        <source>Thrown away: %1</source>
        <translation>Verworfen: %1</translation>
    </message>
    <message>
        <source>nothing of the selection</source>
        <translation>nichts von der Auswahl</translation>
    </message>
    <message>
        <source>Skipped: %1 (%2)</source>
        <translation>Übersprungen: %1 (%2)</translation>
    </message>
    <message>
        <source>Not started: %1</source>
        <translation>Nicht gestartet: %1</translation>
    </message>
    <message>
        <source>Completed: %1</source>
        <translation>Abgeschlossen: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Aborted: %1</source>
        <translation>Abgebrochen: %1</translation>
    </message>
    <message>
        <source>Extraction aborted.</source>
        <translation>Extraktion abgebrochen.</translation>
    </message>
    <message>
        <source>Extraction failed.</source>
        <translation>Extraktion fehlgeschlagen.</translation>
    </message>
    <message numerus="yes">
        <source>Extraction completed (%n files skipped).</source>
        <translation>
            <numerusform>Extraktion abgeschlossen (%n Datei übersprungen).</numerusform>
            <numerusform>Extraktion abgeschlossen (%n Dateien übersprungen).</numerusform>
        </translation>
    </message>
    <message>
        <source>Extraction completed.</source>
        <translation>Extraktion abgeschlossen.</translation>
    </message>
    <message>
        <source>Not a file: %1</source>
        <translation>Keine Datei: %1</translation>
    </message>
    <message>
        <source>%1 is an input of the job</source>
        <translation>%1 ist eine Eingabe des Auftrags</translation>
    </message>
    <message>
        <source>%1 appeared during the job</source>
        <translation>%1 ist während des Auftrags entstanden</translation>
    </message>
    <message>
        <source>Written as %1: %2</source>
        <translation>Geschrieben als %1: %2</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>Failed: %1: %2</source>
        <translation>Fehlgeschlagen: %1: %2</translation>
    </message>
    <message>
        <source>no work folder: %1</source>
        <translation>kein Arbeitsordner: %1</translation>
    </message>
    <message>
        <source>could not be started</source>
        <translation>konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>Exit-Status %1</translation>
    </message>
    <message numerus="yes">
        <source>%n outputs not written</source>
        <translation>
            <numerusform>%n Ausgabe nicht geschrieben</numerusform>
            <numerusform>%n Ausgaben nicht geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n outputs not a file</source>
        <translation>
            <numerusform>%n Ausgabe keine Datei</numerusform>
            <numerusform>%n Ausgaben keine Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n outputs incomplete</source>
        <translation>
            <numerusform>%n Ausgabe unvollständig</numerusform>
            <numerusform>%n Ausgaben unvollständig</numerusform>
        </translation>
    </message>
    <message>
        <source>an output could not be moved into place</source>
        <translation>eine Ausgabe ließ sich nicht an ihren Platz verschieben</translation>
    </message>
    <message>
        <source>Your files were not touched: %1</source>
        <translation>Ihre Dateien blieben unberührt: %1</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>Geschrieben: %1</translation>
    </message>
    <message>
        <source>Not extracted: %1</source>
        <translation>Nicht extrahiert: %1</translation>
    </message>
    <message>
        <source>Not given its input&apos;s download mark: %1: %2</source>
        <translation>Ohne die Download-Markierung der Eingabe: %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once, as chosen</source>
        <translation>
            <numerusform>%n Datei gleichzeitig, wie gewählt</numerusform>
            <numerusform>%n Dateien gleichzeitig, wie gewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file at once: the disk of %1 seeks</source>
        <translation>1 Datei gleichzeitig: Der Datenträger von %1 muss suchen</translation>
    </message>
    <message>
        <source>a virtual disk, which doesn&apos;t seek</source>
        <translation>ein virtueller Datenträger, der nicht sucht</translation>
    </message>
    <message>
        <source>the rotating disk&apos;s files are in memory</source>
        <translation>die Dateien der rotierenden Festplatte liegen im Speicher</translation>
    </message>
    <message>
        <source>the rotating disk reads without seeking</source>
        <translation>die rotierende Festplatte liest ohne Suchen</translation>
    </message>
    <message>
        <source>the disk doesn&apos;t seek</source>
        <translation>der Datenträger sucht nicht</translation>
    </message>
    <message numerus="yes">
        <source>%n cores</source>
        <translation>
            <numerusform>%n Kern</numerusform>
            <numerusform>%n Kerne</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files at once: %1, memory for no more, %2</source>
        <translation>
            <numerusform>%n Datei gleichzeitig: %1, Speicher für nicht mehr, %2</numerusform>
            <numerusform>%n Dateien gleichzeitig: %1, Speicher für nicht mehr, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files at once: %1, %2</source>
        <translation>
            <numerusform>%n Datei gleichzeitig: %1, %2</numerusform>
            <numerusform>%n Dateien gleichzeitig: %1, %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Afar</source>
        <translation>Afar</translation>
    </message>
    <message>
        <source>Abkhazian</source>
        <translation>Abchasisch</translation>
    </message>
    <message>
        <source>Avestan</source>
        <translation>Avestisch</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>Afrikaans</translation>
    </message>
    <message>
        <source>Akan</source>
        <translation>Akan</translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation>Amharisch</translation>
    </message>
    <message>
        <source>Aragonese</source>
        <translation>Aragonesisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Assamese</source>
        <translation>Assamesisch</translation>
    </message>
    <message>
        <source>Avaric</source>
        <translation>Awarisch</translation>
    </message>
    <message>
        <source>Aymara</source>
        <translation>Aymara</translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation>Aserbaidschanisch</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Baschkirisch</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>Belarussisch</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <source>Bihari</source>
        <translation>Bihari</translation>
    </message>
    <message>
        <source>Bislama</source>
        <translation>Bislama</translation>
    </message>
    <message>
        <source>Bambara</source>
        <translation>Bambara</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>Bengalisch</translation>
    </message>
    <message>
        <source>Tibetan</source>
        <translation>Tibetisch</translation>
    </message>
    <message>
        <source>Breton</source>
        <translation>Bretonisch</translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation>Bosnisch</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Katalanisch</translation>
    </message>
    <message>
        <source>Chechen</source>
        <translation>Tschetschenisch</translation>
    </message>
    <message>
        <source>Chamorro</source>
        <translation>Chamorro</translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation>Korsisch</translation>
    </message>
    <message>
        <source>Cree</source>
        <translation>Cree</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Church Slavic</source>
        <translation>Kirchenslawisch</translation>
    </message>
    <message>
        <source>Chuvash</source>
        <translation>Tschuwaschisch</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>Walisisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Divehi</source>
        <translation>Dhivehi</translation>
    </message>
    <message>
        <source>Dzongkha</source>
        <translation>Dzongkha</translation>
    </message>
    <message>
        <source>Ewe</source>
        <translation>Ewe</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Esperanto</source>
        <translation>Esperanto</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estnisch</translation>
    </message>
    <message>
        <source>Basque</source>
        <translation>Baskisch</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persisch</translation>
    </message>
    <message>
        <source>Fulah</source>
        <translation>Ful</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>Fijian</source>
        <translation>Fidschi</translation>
    </message>
    <message>
        <source>Faroese</source>
        <translation>Färöisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Western Frisian</source>
        <translation>Westfriesisch</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>Irisch</translation>
    </message>
    <message>
        <source>Scottish Gaelic</source>
        <translation>Schottisch-Gälisch</translation>
    </message>
    <message>
        <source>Galician</source>
        <translation>Galicisch</translation>
    </message>
    <message>
        <source>Guarani</source>
        <translation>Guaraní</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>Gujarati</translation>
    </message>
    <message>
        <source>Manx</source>
        <translation>Manx</translation>
    </message>
    <message>
        <source>Hausa</source>
        <translation>Hausa</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Hiri Motu</source>
        <translation>Hiri-Motu</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>Haitian</source>
        <translation>Haiti-Kreolisch</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenisch</translation>
    </message>
    <message>
        <source>Herero</source>
        <translation>Herero</translation>
    </message>
    <message>
        <source>Interlingua</source>
        <translation>Interlingua</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <source>Interlingue</source>
        <translation>Interlingue</translation>
    </message>
    <message>
        <source>Igbo</source>
        <translation>Igbo</translation>
    </message>
    <message>
        <source>Sichuan Yi</source>
        <translation>Yi (Sichuan)</translation>
    </message>
    <message>
        <source>Inupiaq</source>
        <translation>Inupiak</translation>
    </message>
    <message>
        <source>Ido</source>
        <translation>Ido</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>Isländisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Inuktitut</source>
        <translation>Inuktitut</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Javanese</source>
        <translation>Javanisch</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>Georgisch</translation>
    </message>
    <message>
        <source>Kongo</source>
        <translation>Kikongo</translation>
    </message>
    <message>
        <source>Kikuyu</source>
        <translation>Kikuyu</translation>
    </message>
    <message>
        <source>Kuanyama</source>
        <translation>Kwanyama</translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation>Kasachisch</translation>
    </message>
    <message>
        <source>Kalaallisut</source>
        <translation>Grönländisch</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>Khmer</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>Kannada</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Kanuri</source>
        <translation>Kanuri</translation>
    </message>
    <message>
        <source>Kashmiri</source>
        <translation>Kaschmiri</translation>
    </message>
    <message>
        <source>Kurdish</source>
        <translation>Kurdisch</translation>
    </message>
    <message>
        <source>Komi</source>
        <translation>Komi</translation>
    </message>
    <message>
        <source>Cornish</source>
        <translation>Kornisch</translation>
    </message>
    <message>
        <source>Kyrgyz</source>
        <translation>Kirgisisch</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>Latein</translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation>Luxemburgisch</translation>
    </message>
    <message>
        <source>Ganda</source>
        <translation>Ganda</translation>
    </message>
    <message>
        <source>Limburgish</source>
        <translation>Limburgisch</translation>
    </message>
    <message>
        <source>Lingala</source>
        <translation>Lingala</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>Laotisch</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Litauisch</translation>
    </message>
    <message>
        <source>Luba-Katanga</source>
        <translation>Luba-Katanga</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Lettisch</translation>
    </message>
    <message>
        <source>Malagasy</source>
        <translation>Malagasy</translation>
    </message>
    <message>
        <source>Marshallese</source>
        <translation>Marshallesisch</translation>
    </message>
    <message>
        <source>Maori</source>
        <translation>Maori</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>Mazedonisch</translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation>Malayalam</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>Mongolisch</translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation>Marathi</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malaiisch</translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation>Maltesisch</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>Birmanisch</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>Nauruisch</translation>
    </message>
    <message>
        <source>Norwegian Bokmål</source>
        <translation>Norwegisch (Bokmål)</translation>
    </message>
    <message>
        <source>North Ndebele</source>
        <translation>Nord-Ndebele</translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation>Nepalesisch</translation>
    </message>
    <message>
        <source>Ndonga</source>
        <translation>Ndonga</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>Norwegian Nynorsk</source>
        <translation>Norwegisch (Nynorsk)</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegisch</translation>
    </message>
    <message>
        <source>South Ndebele</source>
        <translation>Süd-Ndebele</translation>
    </message>
    <message>
        <source>Navajo</source>
        <translation>Navajo</translation>
    </message>
    <message>
        <source>Chichewa</source>
        <translation>Chichewa</translation>
    </message>
    <message>
        <source>Occitan</source>
        <translation>Okzitanisch</translation>
    </message>
    <message>
        <source>Ojibwa</source>
        <translation>Ojibwa</translation>
    </message>
    <message>
        <source>Oromo</source>
        <translation>Oromo</translation>
    </message>
    <message>
        <source>Odia</source>
        <translation>Oriya</translation>
    </message>
    <message>
        <source>Ossetian</source>
        <translation>Ossetisch</translation>
    </message>
    <message>
        <source>Punjabi</source>
        <translation>Panjabi</translation>
    </message>
    <message>
        <source>Pali</source>
        <translation>Pali</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation>Paschtu</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Quechua</source>
        <translation>Quechua</translation>
    </message>
    <message>
        <source>Romansh</source>
        <translation>Rätoromanisch</translation>
    </message>
    <message>
        <source>Rundi</source>
        <translation>Kirundi</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Kinyarwanda</source>
        <translation>Kinyarwanda</translation>
    </message>
    <message>
        <source>Sanskrit</source>
        <translation>Sanskrit</translation>
    </message>
    <message>
        <source>Sardinian</source>
        <translation>Sardisch</translation>
    </message>
    <message>
        <source>Sindhi</source>
        <translation>Sindhi</translation>
    </message>
    <message>
        <source>Northern Sami</source>
        <translation>Nordsamisch</translation>
    </message>
    <message>
        <source>Sango</source>
        <translation>Sango</translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation>Singhalesisch</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <source>Samoan</source>
        <translation>Samoanisch</translation>
    </message>
    <message>
        <source>Shona</source>
        <translation>Shona</translation>
    </message>
    <message>
        <source>Somali</source>
        <translation>Somali</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>Albanisch</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>Serbisch</translation>
    </message>
    <message>
        <source>Swati</source>
        <translation>Swazi</translation>
    </message>
    <message>
        <source>Southern Sotho</source>
        <translation>Süd-Sotho</translation>
    </message>
    <message>
        <source>Sundanese</source>
        <translation>Sundanesisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation>Suaheli</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>Tamil</translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation>Telugu</translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation>Tadschikisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>Tigrinya</translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation>Turkmenisch</translation>
    </message>
    <message>
        <source>Tagalog</source>
        <translation>Tagalog</translation>
    </message>
    <message>
        <source>Tswana</source>
        <translation>Tswana</translation>
    </message>
    <message>
        <source>Tongan</source>
        <translation>Tongaisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Tsonga</source>
        <translation>Tsonga</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatarisch</translation>
    </message>
    <message>
        <source>Twi</source>
        <translation>Twi</translation>
    </message>
    <message>
        <source>Tahitian</source>
        <translation>Tahitisch</translation>
    </message>
    <message>
        <source>Uyghur</source>
        <translation>Uigurisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>Urdu</translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation>Usbekisch</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>Venda</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Volapük</source>
        <translation>Volapük</translation>
    </message>
    <message>
        <source>Walloon</source>
        <translation>Wallonisch</translation>
    </message>
    <message>
        <source>Wolof</source>
        <translation>Wolof</translation>
    </message>
    <message>
        <source>Xhosa</source>
        <translation>Xhosa</translation>
    </message>
    <message>
        <source>Yiddish</source>
        <translation>Jiddisch</translation>
    </message>
    <message>
        <source>Yoruba</source>
        <translation>Yoruba</translation>
    </message>
    <message>
        <source>Zhuang</source>
        <translation>Zhuang</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Zulu</source>
        <translation>Zulu</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und %n weitere</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MoveJournal</name>
    <message>
        <source>Not moved: %1: %2</source>
        <translation>Nicht verschoben: %1: %2</translation>
    </message>
    <message>
        <source>Could not take back %1: %2</source>
        <translation>Konnte %1 nicht zurücknehmen: %2</translation>
    </message>
    <message>
        <source>Could not put back %1: it is kept in %2</source>
        <translation>Konnte %1 nicht zurücklegen: es bleibt in %2</translation>
    </message>
    <message>
        <source>Could not read the journal %1</source>
        <translation>Das Protokoll %1 ist nicht lesbar</translation>
    </message>
</context>
<context>
    <name>NameTemplate</name>
    <message>
        <source>The name template has a &apos;}&apos; without its &apos;{&apos;.</source>
        <translation>Die Namensvorlage enthält ein &apos;}&apos; ohne zugehöriges &apos;{&apos;.</translation>
    </message>
    <message>
        <source>The name template has a &apos;{&apos; without its &apos;}&apos;.</source>
        <translation>Die Namensvorlage enthält ein &apos;{&apos; ohne zugehöriges &apos;}&apos;.</translation>
    </message>
    <message>
        <source>The name template has an unknown field {%1}; the fields are {file}, {track}, {type}, {lang}, {lang2}, {name}, {codec}, {forced} and {ext}.</source>
        <extracomment>The words in braces are the template&apos;s fields: they stay as they are.</extracomment>
        <translation>Die Namensvorlage enthält ein unbekanntes Feld {%1}; die Felder sind {file}, {track}, {type}, {lang}, {lang2}, {name}, {codec}, {forced} und {ext}.</translation>
    </message>
    <message>
        <source>The name template is empty.</source>
        <translation>Die Namensvorlage ist leer.</translation>
    </message>
    <message>
        <source>The name template names a folder: a name can&apos;t hold &apos;%1&apos;.</source>
        <translation>Die Namensvorlage nennt einen Ordner: Ein Name kann kein &apos;%1&apos; enthalten.</translation>
    </message>
</context>
<context>
    <name>OutputCheck</name>
    <message>
        <source>(a symbolic link: the link is replaced, not what it points to)</source>
        <translation>(ein symbolischer Link: ersetzt wird der Link, nicht sein Ziel)</translation>
    </message>
    <message>
        <source>(a FIFO, not a file)</source>
        <translation>(ein FIFO, keine Datei)</translation>
    </message>
    <message>
        <source>(a device or socket, not a file)</source>
        <translation>(ein Gerät oder Socket, keine Datei)</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiterer</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>When the job succeeds, it replaces this one:
%1

Replace it?</source>
        <translation>Wenn der Auftrag gelingt, wird er diesen Eintrag ersetzen:
%1

Ersetzen?</translation>
    </message>
    <message>
        <source>When the job succeeds, it replaces these:
%1

Replace them?</source>
        <translation>Wenn der Auftrag gelingt, wird er diese Einträge ersetzen:
%1

Ersetzen?</translation>
    </message>
</context>
<context>
    <name>Selection</name>
    <message numerus="yes">
        <source>%n tracks</source>
        <translation>
            <numerusform>%n Spur</numerusform>
            <numerusform>%n Spuren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n attachments</source>
        <translation>
            <numerusform>%n Anhang</numerusform>
            <numerusform>%n Anhänge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapter files</source>
        <translation>
            <numerusform>%n Kapiteldatei</numerusform>
            <numerusform>%n Kapiteldateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cue sheets</source>
        <translation>
            <numerusform>%n Cue-Sheet</numerusform>
            <numerusform>%n Cue-Sheets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tag files</source>
        <translation>
            <numerusform>%n Tag-Datei</numerusform>
            <numerusform>%n Tag-Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>no %1 video track</source>
        <translation>keine Videospur auf %1</translation>
    </message>
    <message>
        <source>no %1 audio track</source>
        <translation>keine Tonspur auf %1</translation>
    </message>
    <message>
        <source>no %1 subtitles track</source>
        <translation>keine Untertitelspur auf %1</translation>
    </message>
    <message>
        <source>no %1 other track</source>
        <translation>keine Spur vom Typ Sonstiges auf %1</translation>
    </message>
    <message>
        <source>no such an attachment</source>
        <translation>kein solcher Anhang</translation>
    </message>
    <message>
        <source>no %1 attachment</source>
        <translation>kein Anhang vom Typ %1</translation>
    </message>
    <message>
        <source>no chapters</source>
        <translation>keine Kapitel</translation>
    </message>
    <message>
        <source>no cue sheet</source>
        <translation>kein Cue-Sheet</translation>
    </message>
    <message>
        <source>no tags</source>
        <translation>keine Tags</translation>
    </message>
    <message>
        <source>nothing to extract</source>
        <translation>nichts zu extrahieren</translation>
    </message>
    <message numerus="yes">
        <source>%n files: %1</source>
        <translation>
            <numerusform>%n Datei: %1</numerusform>
            <numerusform>%n Dateien: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Also: %1: %2</source>
        <translation>Außerdem: %1: %2</translation>
    </message>
</context>
<context>
    <name>TBrowseForm</name>
    <message>
        <source>Browse path</source>
        <translation>Pfad wählen</translation>
    </message>
    <message>
        <source>Browse mkvextract here...</source>
        <translation>Wählen Sie hier mkvextract...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Path of mkvextract</source>
        <translation>Pfad von mkvextract</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Choose the mkvextract program</source>
        <translation>Das Programm mkvextract wählen</translation>
    </message>
    <message>
        <source>Exe Files (*.exe)</source>
        <translation>Programmdateien (*.exe)</translation>
    </message>
    <message>
        <source>Executable Files (*)</source>
        <translation>Ausführbare Dateien (*)</translation>
    </message>
    <message>
        <source>Browse mkvtoolnix directory first...</source>
        <translation>Wählen Sie zuerst mkvextract aus...</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>it is not a program that can be run</source>
        <translation>es ist kein ausführbares Programm</translation>
    </message>
    <message>
        <source>it can&apos;t be started</source>
        <translation>es lässt sich nicht starten</translation>
    </message>
    <message>
        <source>it did not end within 5 seconds</source>
        <translation>es endete nicht binnen 5 Sekunden</translation>
    </message>
    <message>
        <source>it said nothing</source>
        <translation>es gab nichts aus</translation>
    </message>
    <message>
        <source>it answered &quot;%1&quot;</source>
        <translation>es antwortete „%1“</translation>
    </message>
    <message>
        <source>What the tool says it is</source>
        <translation>Was das Werkzeug über sich sagt</translation>
    </message>
    <message>
        <source>%1 is not mkvextract: asked for its version, %2.</source>
        <translation>%1 ist nicht mkvextract: nach seiner Version gefragt, %2.</translation>
    </message>
</context>
<context>
    <name>TDosCommand</name>
    <message>
        <source>%1 doesn&apos;t exist.</source>
        <translation>%1 existiert nicht.</translation>
    </message>
</context>
<context>
    <name>TJvWizard</name>
    <message>
        <source>To &amp;Start Page</source>
        <translation>Zur &amp;Startseite</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>Zur &amp;letzten Seite</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertigstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Matroska Audio Files (*.mka)</source>
        <translation>Matroska-Audiodateien (*.mka)</translation>
    </message>
    <message>
        <source>Matroska Video Files (*.mkv)</source>
        <translation>Matroska-Videodateien (*.mkv)</translation>
    </message>
    <message>
        <source>Matroska Subtitles Files (*.mks)</source>
        <translation>Matroska-Untertiteldateien (*.mks)</translation>
    </message>
    <message>
        <source>Matroska Files (*.*)</source>
        <translation>Matroska-Dateien (*.*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not appear to be a valid Matroska file!</source>
        <translation>„%1“ scheint keine gültige Matroska-Datei zu sein!</translation>
    </message>
    <message>
        <source>None of these files appears to be a valid Matroska file:
%1</source>
        <translation>Keine dieser Dateien scheint eine gültige Matroska-Datei zu sein:
%1</translation>
    </message>
    <message>
        <source>Also: %1: not a Matroska file, left out</source>
        <translation>Außerdem: %1: keine Matroska-Datei, ausgelassen</translation>
    </message>
    <message>
        <source>Select an Output Folder :</source>
        <translation>Wählen Sie einen Ausgabeordner:</translation>
    </message>
    <message>
        <source>The output folder %1 can&apos;t be used: %2.</source>
        <translation>Der Ausgabeordner %1 kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>Output Folder selection...</source>
        <translation>Auswahl des Ausgabeordners...</translation>
    </message>
    <message>
        <source>Save in : %1</source>
        <translation>Speichern in: %1</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden. %2</translation>
    </message>
    <message>
        <source>%1 has %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Select Input and Output</source>
        <translation>Eingabe und Ausgabe wählen</translation>
    </message>
    <message>
        <source>First choose a Matroska File, then select an Output Folder to save your files.</source>
        <translation>Wählen Sie zuerst eine Matroska-Datei und dann einen Ausgabeordner für Ihre Dateien.</translation>
    </message>
    <message>
        <source>Extraction Settings</source>
        <translation>Extraktionseinstellungen</translation>
    </message>
    <message>
        <source>Here select tracks, attachments and/or Chapters files if they are available.</source>
        <translation>Wählen Sie hier Spuren, Anhänge und/oder Kapiteldateien, soweit vorhanden.</translation>
    </message>
    <message>
        <source>Extracting Streams</source>
        <translation>Datenströme werden extrahiert</translation>
    </message>
    <message>
        <source>If you wish you can abort the process and go back to adjust the settings again.</source>
        <translation>Sie können den Vorgang abbrechen und zurückgehen, um die Einstellungen anzupassen.</translation>
    </message>
    <message>
        <source>Matroska file</source>
        <translation>Matroska-Datei</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Ordner...</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Den Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Choose the mkvextract program</source>
        <translation>Das Programm mkvextract wählen</translation>
    </message>
    <message>
        <source>&amp;Matroska file:</source>
        <translation>&amp;Matroska-Datei:</translation>
    </message>
    <message>
        <source>Extraction settings</source>
        <translation>Extraktionseinstellungen</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Auflistung</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>What the selection takes of every file</source>
        <translation>Was die Auswahl aus jeder Datei nimmt</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Chapters format</source>
        <translation>Format der Kapitel</translation>
    </message>
    <message>
        <source>Also extract the timestamps of every ticked track</source>
        <translation>Auch die Zeitstempel jeder angehakten Spur extrahieren</translation>
    </message>
    <message>
        <source>Also extract the index entries (cues) of every ticked track</source>
        <translation>Auch die Indexeinträge (Cues) jeder angehakten Spur extrahieren</translation>
    </message>
    <message>
        <source>The names of old: the input&apos;s name and the track&apos;s number</source>
        <translation>Die bisherigen Namen: Name der Eingabe und Nummer der Spur</translation>
    </message>
    <message>
        <source>For media players: Film.de.srt, Film.de.forced.srt</source>
        <translation>Für Mediaplayer: Film.de.srt, Film.de.forced.srt</translation>
    </message>
    <message>
        <source>Fields: {file} {track} {type} {lang} {lang2} {name} {codec} {forced} {ext}</source>
        <extracomment>The words in braces are the name template&apos;s fields: they stay as they are.</extracomment>
        <translation>Felder: {file} {track} {type} {lang} {lang2} {name} {codec} {forced} {ext}</translation>
    </message>
    <message>
        <source>Na&amp;mes:</source>
        <translation>&amp;Namen:</translation>
    </message>
    <message>
        <source>Name of the first track</source>
        <translation>Name der ersten Spur</translation>
    </message>
    <message>
        <source>As the format</source>
        <translation>Im passenden Format</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Roh</translation>
    </message>
    <message>
        <source>Raw with codec private data</source>
        <translation>Roh mit privaten Codec-Daten</translation>
    </message>
    <message>
        <source>Track &amp;data:</source>
        <translation>Spur&amp;daten:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Files at &amp;once:</source>
        <translation>Dateien &amp;gleichzeitig:</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>What the job writes and the room for it</source>
        <translation>Was der Auftrag schreibt und der Platz dafür</translation>
    </message>
    <message>
        <source>The time the job has taken and has left</source>
        <translation>Die bisherige und die verbleibende Zeit des Auftrags</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened: no file manager took it.</source>
        <translation>Der Ordner %1 konnte nicht geöffnet werden: Kein Dateimanager hat ihn angenommen.</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Copy All Lines</source>
        <translation>Alle Zeilen kopieren</translation>
    </message>
    <message>
        <source>%1 is not a regular file; the settings start from their defaults.</source>
        <translation>%1 ist keine reguläre Datei; die Einstellungen beginnen mit ihren Standardwerten.</translation>
    </message>
    <message>
        <source>Kodra Wizard started.</source>
        <translation>Kodra Wizard gestartet.</translation>
    </message>
    <message>
        <source>A job is running. Stop it and quit?</source>
        <translation>Ein Auftrag läuft. Abbrechen und beenden?</translation>
    </message>
    <message>
        <source>Are you sure you want to quit the Wizard ?</source>
        <translation>Möchten Sie den Assistenten wirklich beenden?</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The folder %1 is not remembered for the next start: its name holds a line break.</source>
        <translation>Der Ordner %1 wird für den nächsten Start nicht gespeichert: Sein Name enthält einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>Log Files (*.log)</source>
        <translation>Protokolldateien (*.log)</translation>
    </message>
    <message>
        <source>%1 was not found at %2. Choose it with Tool... on the first page.</source>
        <translation>%1 wurde unter %2 nicht gefunden. Wählen Sie es mit „Werkzeug...“ auf der ersten Seite.</translation>
    </message>
    <message>
        <source>(no path)</source>
        <translation>(kein Pfad)</translation>
    </message>
    <message>
        <source>Up to %1 to write</source>
        <translation>Bis zu %1 zu schreiben</translation>
    </message>
    <message>
        <source>About %1 to write</source>
        <translation>Etwa %1 zu schreiben</translation>
    </message>
    <message>
        <source>%1, %2 free</source>
        <translation>%1, %2 frei</translation>
    </message>
    <message>
        <source>%1 changed since it was opened.</source>
        <translation>%1 hat sich seit dem Öffnen geändert.</translation>
    </message>
    <message>
        <source>%1 changed since it was opened. Open it again to extract from it.</source>
        <translation>%1 hat sich seit dem Öffnen geändert. Öffnen Sie die Datei erneut, um daraus zu extrahieren.</translation>
    </message>
    <message>
        <source>%1 changed since it was opened; it was read again, and its job is the same.</source>
        <translation>%1 hat sich seit dem Öffnen geändert; die Datei wurde neu gelesen, und ihr Auftrag bleibt derselbe.</translation>
    </message>
    <message>
        <source>The job can&apos;t write %1: a folder of that name is in the output folder.</source>
        <translation>Der Auftrag kann %1 nicht schreiben: Im Ausgabeordner gibt es einen Ordner dieses Namens.</translation>
    </message>
    <message>
        <source>The job writes up to %1, and the output folder&apos;s disk has %2 free.

Start it anyway?</source>
        <translation>Der Auftrag wird bis zu %1 schreiben, und auf dem Datenträger des Ausgabeordners sind %2 frei.

Trotzdem starten?</translation>
    </message>
    <message>
        <source>The job writes about %1, and the output folder&apos;s disk has %2 free.

Start it anyway?</source>
        <translation>Der Auftrag wird etwa %1 schreiben, und auf dem Datenträger des Ausgabeordners sind %2 frei.

Trotzdem starten?</translation>
    </message>
    <message>
        <source>Extraction started.</source>
        <translation>Extraktion gestartet.</translation>
    </message>
    <message>
        <source>Extraction is running...</source>
        <translation>Extraktion läuft...</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 done, %n running</source>
        <translation>
            <numerusform>%1 von %2 fertig, %n läuft</numerusform>
            <numerusform>%1 von %2 fertig, %n laufen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A further file&apos;s name and what its summary says of it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>Datei nicht vorhanden: %1</translation>
    </message>
    <message>
        <source>Can&apos;t read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Also: %1, left out</source>
        <extracomment>The reason names the file: &quot;No such file: NAME&quot;, &quot;Can&apos;t read NAME: REASON&quot;.</extracomment>
        <translation>Außerdem: %1, ausgelassen</translation>
    </message>
    <message>
        <source>The folder %1 is taken in the input&apos;s folder %2: %3</source>
        <translation>Der Ordner %1 liegt im Ordner der Eingabedatei %2: %3</translation>
    </message>
    <message>
        <source>&amp;Extract</source>
        <translation>&amp;Extrahieren</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Chapters</source>
        <translation>Ka&amp;pitel</translation>
    </message>
    <message>
        <source>&amp;Cuesheets</source>
        <translation>&amp;Cue-Sheets</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Öffnen...</translation>
    </message>
    <message>
        <source>&amp;Tool...</source>
        <translation>Wer&amp;kzeug...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>O&amp;utput folder:</source>
        <translation>&amp;Ausgabeordner:</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>Allge&amp;mein</translation>
    </message>
    <message>
        <source>Check &amp;All</source>
        <translation>Alle a&amp;uswählen</translation>
    </message>
    <message>
        <source>Check Non&amp;e</source>
        <translation>Alle a&amp;bwählen</translation>
    </message>
    <message>
        <source>&amp;XML Format</source>
        <translation>&amp;XML-Format</translation>
    </message>
    <message>
        <source>OGM &amp;Format</source>
        <translation>&amp;OGM-Format</translation>
    </message>
    <message>
        <source>T&amp;imestamps</source>
        <translation>Zei&amp;tstempel</translation>
    </message>
    <message>
        <source>C&amp;ues</source>
        <translation>&amp;Index (Cues)</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Lo&amp;g</source>
        <translation>&amp;Protokoll</translation>
    </message>
    <message>
        <source>&amp;Command Lines</source>
        <translation>&amp;Befehlszeilen</translation>
    </message>
    <message>
        <source>%1 does not answer as mkvextract does.</source>
        <translation>%1 antwortet nicht wie mkvextract.</translation>
    </message>
    <message>
        <source>About Kodra Wizard</source>
        <translation>Über Kodra Wizard</translation>
    </message>
    <message>
        <source>Kodra Wizard %1

Takes tracks, attachments, chapters, cue sheets and tags out of Matroska files with mkvextract.

Licence: MIT

The tool: %2
%3</source>
        <translation>Kodra Wizard %1

Holt Spuren, Anhänge, Kapitel, Cue-Sheets und Tags mit mkvextract aus Matroska-Dateien.

Lizenz: MIT

Das Werkzeug: %2
%3</translation>
    </message>
    <message>
        <source>It does not answer as mkvextract does.</source>
        <translation>Es antwortet nicht wie mkvextract.</translation>
    </message>
    <message>
        <source>Matroska and WebM files</source>
        <translation>Matroska- und WebM-Dateien</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>any language</source>
        <translation>jede Sprache</translation>
    </message>
    <message>
        <source>Tic&amp;k:</source>
        <translation>Anha&amp;ken:</translation>
    </message>
    <message>
        <source>Type to tick</source>
        <translation>Anzuhakender Typ</translation>
    </message>
    <message>
        <source>every type</source>
        <translation>jeder Typ</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Language to tick</source>
        <translation>Anzuhakende Sprache</translation>
    </message>
    <message>
        <source>Flag to tick</source>
        <translation>Anzuhakendes Merkmal</translation>
    </message>
    <message>
        <source>any flag</source>
        <translation>jedes Merkmal</translation>
    </message>
    <message>
        <source>forced</source>
        <translation>erzwungen</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>&amp;Tick</source>
        <translation>&amp;Anhaken</translation>
    </message>
    <message>
        <source>Tick these tracks in every open file</source>
        <translation>Diese Spuren in jeder offenen Datei anhaken</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>For media players</source>
        <translation>Für Mediaplayer</translation>
    </message>
    <message>
        <source>Names of the outputs</source>
        <translation>Namen der Ausgaben</translation>
    </message>
    <message>
        <source>Out&amp;put</source>
        <translation>Ausgab&amp;e</translation>
    </message>
    <message>
        <source>Beside each file</source>
        <translation>Neben jeder Datei</translation>
    </message>
    <message>
        <source>Also: %1: the same file as %2, taken once</source>
        <translation>Außerdem: %1: dieselbe Datei wie %2, nur einmal genommen</translation>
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
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
</context>
</TS>
