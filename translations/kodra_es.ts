<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CommandBuilder</name>
    <message numerus="yes">
        <source>(%n more characters)</source>
        <translation>
            <numerusform>(%n carácter más)</numerusform>
            <numerusform>(%n caracteres más)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContentColumns</name>
    <message>
        <source>video</source>
        <translation>vídeo</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>audio</translation>
    </message>
    <message>
        <source>subtitles</source>
        <translation>subtítulos</translation>
    </message>
    <message>
        <source>other</source>
        <translation>otro</translation>
    </message>
    <message>
        <source>default, forced</source>
        <translation>predeterminada, forzada</translation>
    </message>
    <message>
        <source>default</source>
        <translation>predeterminada</translation>
    </message>
    <message>
        <source>forced</source>
        <translation>forzada</translation>
    </message>
    <message>
        <source>%1 Hz, %2 ch</source>
        <translation>%1 Hz, %2 can.</translation>
    </message>
    <message>
        <source>%1, %2 fps</source>
        <translation>%1, %2 fps</translation>
    </message>
    <message>
        <source>attachment</source>
        <translation>adjunto</translation>
    </message>
    <message>
        <source>chapters</source>
        <translation>capítulos</translation>
    </message>
    <message>
        <source>cue sheet</source>
        <translation>hoja CUE</translation>
    </message>
    <message>
        <source>tags</source>
        <translation>etiquetas</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>y %n más</numerusform>
            <numerusform>y %n más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContentItem</name>
    <message>
        <source>Chapters</source>
        <translation>Capítulos</translation>
    </message>
    <message>
        <source>Cuesheets</source>
        <translation>Hojas CUE</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Etiquetas</translation>
    </message>
</context>
<context>
    <name>ContentModel</name>
    <message>
        <source>Item</source>
        <translation>Elemento</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Códec</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Indicadores</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
</context>
<context>
    <name>FolderCheck</name>
    <message>
        <source>no folder is given</source>
        <translation>no se ha indicado ninguna carpeta</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 es un archivo, no una carpeta</translation>
    </message>
    <message>
        <source>you can&apos;t write in %1</source>
        <translation>no puede escribir en %1</translation>
    </message>
    <message>
        <source>it can&apos;t be made: %1 isn&apos;t there</source>
        <translation>no se puede crear: %1 no existe</translation>
    </message>
    <message>
        <source>it can&apos;t be made: %1 is a file</source>
        <translation>no se puede crear: %1 es un archivo</translation>
    </message>
    <message>
        <source>it can&apos;t be made: you can&apos;t write in %1</source>
        <translation>no se puede crear: no puede escribir en %1</translation>
    </message>
</context>
<context>
    <name>Inspection</name>
    <message numerus="yes">
        <source>%n Tracks found.</source>
        <translation>
            <numerusform>%n pista encontrada.</numerusform>
            <numerusform>%n pistas encontradas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Only one Track found.</source>
        <translation>Solo se ha encontrado una pista.</translation>
    </message>
    <message>
        <source>No Track found.</source>
        <translation>No se ha encontrado ninguna pista.</translation>
    </message>
    <message>
        <source>Attachments: %1 (%2,%3), UID: %4</source>
        <translation>Adjunto: %1 (%2,%3), UID: %4</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <extracomment>A track&apos;s name, quoted.</extracomment>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>(default, forced)</source>
        <translation>(predeterminada, forzada)</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(predeterminada)</translation>
    </message>
    <message>
        <source>(forced)</source>
        <translation>(forzada)</translation>
    </message>
    <message>
        <source>The file seems cut short: %1 of %2 bytes.</source>
        <translation>El archivo parece truncado: %1 de %2 bytes.</translation>
    </message>
    <message>
        <source>Selection of a Matroska File...</source>
        <translation>Selección de un archivo Matroska...</translation>
    </message>
    <message>
        <source>Parsing %1 ...</source>
        <translation>Analizando %1 ...</translation>
    </message>
    <message>
        <source>Muxing App found: %1</source>
        <translation>Aplicación de multiplexado: %1</translation>
    </message>
    <message>
        <source>Writing App found: %1</source>
        <translation>Aplicación de escritura: %1</translation>
    </message>
    <message>
        <source>File Duration: %1</source>
        <translation>Duración del archivo: %1</translation>
    </message>
    <message>
        <source>Track %1: video (%2)</source>
        <translation>Pista %1: vídeo (%2)</translation>
    </message>
    <message>
        <source>Track %1: audio (%2 Hz, %3 ch, %4)</source>
        <translation>Pista %1: audio (%2 Hz, %3 can., %4)</translation>
    </message>
    <message>
        <source>Track %1: subtitles (%2)</source>
        <translation>Pista %1: subtítulos (%2)</translation>
    </message>
    <message>
        <source>Track %1: other (%2)</source>
        <translation>Pista %1: otra (%2)</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>No DocType (read as Matroska)</source>
        <translation>Sin DocType (leído como Matroska)</translation>
    </message>
    <message>
        <source>DocType: %1 (read as Matroska)</source>
        <extracomment>DocType is the name of a field of the file&apos;s header; %1 is its value as the file has it.</extracomment>
        <translation>DocType: %1 (leído como Matroska)</translation>
    </message>
</context>
<context>
    <name>JobDisk</name>
    <message>
        <source>Left alone: %1, another user&apos;s</source>
        <translation>Dejado como está: %1, es de otro usuario</translation>
    </message>
    <message>
        <source>Left alone: %1, it names no owner</source>
        <translation>Dejado como está: %1, no indica ningún propietario</translation>
    </message>
    <message>
        <source>Left alone: %1, a job&apos;s of another machine (%2)</source>
        <translation>Dejado como está: %1, trabajo de otra máquina (%2)</translation>
    </message>
    <message>
        <source>Left alone: %1, from before the system was started, or another machine&apos;s</source>
        <translation>Dejado como está: %1, de antes de iniciar el sistema, o de otra máquina</translation>
    </message>
    <message>
        <source>Put back as it was before an interrupted job: %1</source>
        <translation>Restaurado como antes de un trabajo interrumpido: %1</translation>
    </message>
    <message>
        <source>Kept: %1 holds what an interrupted job could not put back</source>
        <translation>Conservado: %1 contiene lo que un trabajo interrumpido no pudo devolver a su sitio</translation>
    </message>
</context>
<context>
    <name>JobPlanner</name>
    <message>
        <source>The name template gives no name for track %1 of %2.</source>
        <translation>La plantilla de nombres no da ningún nombre a la pista %1 de %2.</translation>
    </message>
    <message>
        <source>; %1 in %2</source>
        <translation>; %1 en %2</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>Elapsed %1</source>
        <translation>Transcurrido: %1</translation>
    </message>
    <message>
        <source>Elapsed %1, about %2 left</source>
        <translation>Transcurrido: %1, quedan unos %2</translation>
    </message>
    <message>
        <source>%1% – %2</source>
        <translation>%1&#xa0;% – %2</translation>
    </message>
    <message>
        <source>Took %1</source>
        <translation>Duración: %1</translation>
    </message>
</context>
<context>
    <name>JobRun</name>
    <message>
        <source>Cannot make the work folder %1: %2</source>
        <translation>No se puede crear la carpeta de trabajo %1: %2</translation>
    </message>
    <message>
        <source>Could not start: the job file</source>
        <translation>No se ha podido iniciar: el archivo de la tarea</translation>
    </message>
    <message>
        <source>Could not start: %1</source>
        <translation>No se ha podido iniciar: %1</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>No escrito: %1</translation>
    </message>
    <message>
        <source>Incomplete: %1</source>
        <translation>Incompleto: %1</translation>
    </message>
    <message>
        <source>Also written: %1</source>
        <translation>También escrito: %1</translation>
    </message>
    <message>
        <source>Thrown away: %1</source>
        <translation>Descartado: %1</translation>
    </message>
    <message>
        <source>nothing of the selection</source>
        <translation>nada de la selección</translation>
    </message>
    <message>
        <source>Skipped: %1 (%2)</source>
        <translation>Omitido: %1 (%2)</translation>
    </message>
    <message>
        <source>Not started: %1</source>
        <translation>No iniciado: %1</translation>
    </message>
    <message>
        <source>Completed: %1</source>
        <translation>Completado: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fallido: %1</translation>
    </message>
    <message>
        <source>Aborted: %1</source>
        <translation>Interrumpido: %1</translation>
    </message>
    <message>
        <source>Extraction aborted.</source>
        <translation>Extracción interrumpida.</translation>
    </message>
    <message>
        <source>Extraction failed.</source>
        <translation>La extracción ha fallado.</translation>
    </message>
    <message numerus="yes">
        <source>Extraction completed (%n files skipped).</source>
        <translation>
            <numerusform>Extracción completada (%n archivo omitido).</numerusform>
            <numerusform>Extracción completada (%n archivos omitidos).</numerusform>
        </translation>
    </message>
    <message>
        <source>Extraction completed.</source>
        <translation>Extracción completada.</translation>
    </message>
    <message>
        <source>Not a file: %1</source>
        <translation>No es un archivo: %1</translation>
    </message>
    <message>
        <source>%1 is an input of the job</source>
        <translation>%1 es una entrada del trabajo</translation>
    </message>
    <message>
        <source>%1 appeared during the job</source>
        <translation>%1 apareció durante el trabajo</translation>
    </message>
    <message>
        <source>Written as %1: %2</source>
        <translation>Escrito como %1: %2</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Deshecho: %1</translation>
    </message>
    <message>
        <source>Failed: %1: %2</source>
        <translation>Fallido: %1: %2</translation>
    </message>
    <message>
        <source>no work folder: %1</source>
        <translation>sin carpeta de trabajo: %1</translation>
    </message>
    <message>
        <source>could not be started</source>
        <translation>no se pudo iniciar</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>código de salida %1</translation>
    </message>
    <message numerus="yes">
        <source>%n outputs not written</source>
        <translation>
            <numerusform>%n salida no escrita</numerusform>
            <numerusform>%n salidas no escritas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n outputs not a file</source>
        <translation>
            <numerusform>%n salida que no es un archivo</numerusform>
            <numerusform>%n salidas que no son archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n outputs incomplete</source>
        <translation>
            <numerusform>%n salida incompleta</numerusform>
            <numerusform>%n salidas incompletas</numerusform>
        </translation>
    </message>
    <message>
        <source>an output could not be moved into place</source>
        <translation>una salida no se pudo mover a su sitio</translation>
    </message>
    <message>
        <source>Your files were not touched: %1</source>
        <translation>Sus archivos no se han tocado: %1</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>Escrito: %1</translation>
    </message>
    <message>
        <source>Not extracted: %1</source>
        <translation>No extraído: %1</translation>
    </message>
    <message>
        <source>Not given its input&apos;s download mark: %1: %2</source>
        <translation>Sin la marca de descarga de la entrada: %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files at once, as chosen</source>
        <translation>
            <numerusform>%n archivo a la vez, según lo elegido</numerusform>
            <numerusform>%n archivos a la vez, según lo elegido</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file at once: the disk of %1 seeks</source>
        <translation>1 archivo a la vez: el disco de %1 hace búsquedas</translation>
    </message>
    <message>
        <source>a virtual disk, which doesn&apos;t seek</source>
        <translation>un disco virtual, que no hace búsquedas</translation>
    </message>
    <message>
        <source>the rotating disk&apos;s files are in memory</source>
        <translation>los archivos del disco giratorio están en memoria</translation>
    </message>
    <message>
        <source>the rotating disk reads without seeking</source>
        <translation>el disco giratorio lee sin búsquedas</translation>
    </message>
    <message>
        <source>the disk doesn&apos;t seek</source>
        <translation>el disco no hace búsquedas</translation>
    </message>
    <message numerus="yes">
        <source>%n cores</source>
        <translation>
            <numerusform>%n núcleo</numerusform>
            <numerusform>%n núcleos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files at once: %1, memory for no more, %2</source>
        <translation>
            <numerusform>%n archivo a la vez: %1, memoria para no más, %2</numerusform>
            <numerusform>%n archivos a la vez: %1, memoria para no más, %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files at once: %1, %2</source>
        <translation>
            <numerusform>%n archivo a la vez: %1, %2</numerusform>
            <numerusform>%n archivos a la vez: %1, %2</numerusform>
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
        <translation>abjasio</translation>
    </message>
    <message>
        <source>Avestan</source>
        <translation>avéstico</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>afrikáans</translation>
    </message>
    <message>
        <source>Akan</source>
        <translation>akan</translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation>amárico</translation>
    </message>
    <message>
        <source>Aragonese</source>
        <translation>aragonés</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>árabe</translation>
    </message>
    <message>
        <source>Assamese</source>
        <translation>asamés</translation>
    </message>
    <message>
        <source>Avaric</source>
        <translation>avar</translation>
    </message>
    <message>
        <source>Aymara</source>
        <translation>aimara</translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation>azerbaiyano</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>baskir</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>bielorruso</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>búlgaro</translation>
    </message>
    <message>
        <source>Bihari</source>
        <translation>bihari</translation>
    </message>
    <message>
        <source>Bislama</source>
        <translation>bislama</translation>
    </message>
    <message>
        <source>Bambara</source>
        <translation>bambara</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>bengalí</translation>
    </message>
    <message>
        <source>Tibetan</source>
        <translation>tibetano</translation>
    </message>
    <message>
        <source>Breton</source>
        <translation>bretón</translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation>bosnio</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>catalán</translation>
    </message>
    <message>
        <source>Chechen</source>
        <translation>checheno</translation>
    </message>
    <message>
        <source>Chamorro</source>
        <translation>chamorro</translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation>corso</translation>
    </message>
    <message>
        <source>Cree</source>
        <translation>cree</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>checo</translation>
    </message>
    <message>
        <source>Church Slavic</source>
        <translation>eslavo eclesiástico</translation>
    </message>
    <message>
        <source>Chuvash</source>
        <translation>chuvasio</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>galés</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>danés</translation>
    </message>
    <message>
        <source>German</source>
        <translation>alemán</translation>
    </message>
    <message>
        <source>Divehi</source>
        <translation>divehi</translation>
    </message>
    <message>
        <source>Dzongkha</source>
        <translation>dzongkha</translation>
    </message>
    <message>
        <source>Ewe</source>
        <translation>ewé</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>griego</translation>
    </message>
    <message>
        <source>English</source>
        <translation>inglés</translation>
    </message>
    <message>
        <source>Esperanto</source>
        <translation>esperanto</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>español</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>estonio</translation>
    </message>
    <message>
        <source>Basque</source>
        <translation>euskera</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>persa</translation>
    </message>
    <message>
        <source>Fulah</source>
        <translation>fula</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>finés</translation>
    </message>
    <message>
        <source>Fijian</source>
        <translation>fiyiano</translation>
    </message>
    <message>
        <source>Faroese</source>
        <translation>feroés</translation>
    </message>
    <message>
        <source>French</source>
        <translation>francés</translation>
    </message>
    <message>
        <source>Western Frisian</source>
        <translation>frisón occidental</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>irlandés</translation>
    </message>
    <message>
        <source>Scottish Gaelic</source>
        <translation>gaélico escocés</translation>
    </message>
    <message>
        <source>Galician</source>
        <translation>gallego</translation>
    </message>
    <message>
        <source>Guarani</source>
        <translation>guaraní</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>guyaratí</translation>
    </message>
    <message>
        <source>Manx</source>
        <translation>manés</translation>
    </message>
    <message>
        <source>Hausa</source>
        <translation>hausa</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>hebreo</translation>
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
        <translation>croata</translation>
    </message>
    <message>
        <source>Haitian</source>
        <translation>criollo haitiano</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>húngaro</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>armenio</translation>
    </message>
    <message>
        <source>Herero</source>
        <translation>herero</translation>
    </message>
    <message>
        <source>Interlingua</source>
        <translation>interlingua</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>indonesio</translation>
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
        <translation>yi de Sichuán</translation>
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
        <translation>islandés</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>italiano</translation>
    </message>
    <message>
        <source>Inuktitut</source>
        <translation>inuktitut</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>japonés</translation>
    </message>
    <message>
        <source>Javanese</source>
        <translation>javanés</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>georgiano</translation>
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
        <translation>kazajo</translation>
    </message>
    <message>
        <source>Kalaallisut</source>
        <translation>groenlandés</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>jemer</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>canarés</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>coreano</translation>
    </message>
    <message>
        <source>Kanuri</source>
        <translation>kanuri</translation>
    </message>
    <message>
        <source>Kashmiri</source>
        <translation>cachemir</translation>
    </message>
    <message>
        <source>Kurdish</source>
        <translation>kurdo</translation>
    </message>
    <message>
        <source>Komi</source>
        <translation>komi</translation>
    </message>
    <message>
        <source>Cornish</source>
        <translation>córnico</translation>
    </message>
    <message>
        <source>Kyrgyz</source>
        <translation>kirguís</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>latín</translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation>luxemburgués</translation>
    </message>
    <message>
        <source>Ganda</source>
        <translation>ganda</translation>
    </message>
    <message>
        <source>Limburgish</source>
        <translation>limburgués</translation>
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
        <translation>lituano</translation>
    </message>
    <message>
        <source>Luba-Katanga</source>
        <translation>luba-katanga</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>letón</translation>
    </message>
    <message>
        <source>Malagasy</source>
        <translation>malgache</translation>
    </message>
    <message>
        <source>Marshallese</source>
        <translation>marshalés</translation>
    </message>
    <message>
        <source>Maori</source>
        <translation>maorí</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>macedonio</translation>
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
        <translation>maratí</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>malayo</translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation>maltés</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>birmano</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>nauruano</translation>
    </message>
    <message>
        <source>Norwegian Bokmål</source>
        <translation>noruego bokmal</translation>
    </message>
    <message>
        <source>North Ndebele</source>
        <translation>ndebele septentrional</translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation>nepalí</translation>
    </message>
    <message>
        <source>Ndonga</source>
        <translation>ndonga</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>neerlandés</translation>
    </message>
    <message>
        <source>Norwegian Nynorsk</source>
        <translation>noruego nynorsk</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>noruego</translation>
    </message>
    <message>
        <source>South Ndebele</source>
        <translation>ndebele meridional</translation>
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
        <translation>occitano</translation>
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
        <translation>oriya</translation>
    </message>
    <message>
        <source>Ossetian</source>
        <translation>osético</translation>
    </message>
    <message>
        <source>Punjabi</source>
        <translation>panyabí</translation>
    </message>
    <message>
        <source>Pali</source>
        <translation>pali</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>polaco</translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation>pastún</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>portugués</translation>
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
        <translation>kirundi</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>rumano</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>ruso</translation>
    </message>
    <message>
        <source>Kinyarwanda</source>
        <translation>kinyarwanda</translation>
    </message>
    <message>
        <source>Sanskrit</source>
        <translation>sánscrito</translation>
    </message>
    <message>
        <source>Sardinian</source>
        <translation>sardo</translation>
    </message>
    <message>
        <source>Sindhi</source>
        <translation>sindhi</translation>
    </message>
    <message>
        <source>Northern Sami</source>
        <translation>sami septentrional</translation>
    </message>
    <message>
        <source>Sango</source>
        <translation>sango</translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation>cingalés</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>eslovaco</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>esloveno</translation>
    </message>
    <message>
        <source>Samoan</source>
        <translation>samoano</translation>
    </message>
    <message>
        <source>Shona</source>
        <translation>shona</translation>
    </message>
    <message>
        <source>Somali</source>
        <translation>somalí</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>albanés</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>serbio</translation>
    </message>
    <message>
        <source>Swati</source>
        <translation>suazi</translation>
    </message>
    <message>
        <source>Southern Sotho</source>
        <translation>sotho meridional</translation>
    </message>
    <message>
        <source>Sundanese</source>
        <translation>sundanés</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>sueco</translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation>suajili</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>tamil</translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation>telugu</translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation>tayiko</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>tailandés</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>tigriña</translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation>turcomano</translation>
    </message>
    <message>
        <source>Tagalog</source>
        <translation>tagalo</translation>
    </message>
    <message>
        <source>Tswana</source>
        <translation>setsuana</translation>
    </message>
    <message>
        <source>Tongan</source>
        <translation>tongano</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>turco</translation>
    </message>
    <message>
        <source>Tsonga</source>
        <translation>tsonga</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>tártaro</translation>
    </message>
    <message>
        <source>Twi</source>
        <translation>twi</translation>
    </message>
    <message>
        <source>Tahitian</source>
        <translation>tahitiano</translation>
    </message>
    <message>
        <source>Uyghur</source>
        <translation>uigur</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>ucraniano</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>urdu</translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation>uzbeko</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>venda</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>vietnamita</translation>
    </message>
    <message>
        <source>Volapük</source>
        <translation>volapük</translation>
    </message>
    <message>
        <source>Walloon</source>
        <translation>valón</translation>
    </message>
    <message>
        <source>Wolof</source>
        <translation>wólof</translation>
    </message>
    <message>
        <source>Xhosa</source>
        <translation>xhosa</translation>
    </message>
    <message>
        <source>Yiddish</source>
        <translation>yidis</translation>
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
        <translation>chino</translation>
    </message>
    <message>
        <source>Zulu</source>
        <translation>zulú</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 y %n más</numerusform>
            <numerusform>%1 y %n más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MoveJournal</name>
    <message>
        <source>Not moved: %1: %2</source>
        <translation>No movido: %1: %2</translation>
    </message>
    <message>
        <source>Could not take back %1: %2</source>
        <translation>No se pudo retirar %1: %2</translation>
    </message>
    <message>
        <source>Could not put back %1: it is kept in %2</source>
        <translation>No se pudo devolver %1 a su sitio: se conserva en %2</translation>
    </message>
    <message>
        <source>Could not read the journal %1</source>
        <translation>No se pudo leer el registro %1</translation>
    </message>
</context>
<context>
    <name>NameTemplate</name>
    <message>
        <source>The name template has a &apos;}&apos; without its &apos;{&apos;.</source>
        <translation>La plantilla de nombres contiene una &apos;}&apos; sin su &apos;{&apos;.</translation>
    </message>
    <message>
        <source>The name template has a &apos;{&apos; without its &apos;}&apos;.</source>
        <translation>La plantilla de nombres contiene una &apos;{&apos; sin su &apos;}&apos;.</translation>
    </message>
    <message>
        <source>The name template has an unknown field {%1}; the fields are {file}, {track}, {type}, {lang}, {lang2}, {name}, {codec}, {forced} and {ext}.</source>
        <extracomment>The words in braces are the template&apos;s fields: they stay as they are.</extracomment>
        <translation>La plantilla de nombres contiene un campo desconocido {%1}; los campos son {file}, {track}, {type}, {lang}, {lang2}, {name}, {codec}, {forced} y {ext}.</translation>
    </message>
    <message>
        <source>The name template is empty.</source>
        <translation>La plantilla de nombres está vacía.</translation>
    </message>
    <message>
        <source>The name template names a folder: a name can&apos;t hold &apos;%1&apos;.</source>
        <translation>La plantilla de nombres indica una carpeta: un nombre no puede contener &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>OutputCheck</name>
    <message>
        <source>(a symbolic link: the link is replaced, not what it points to)</source>
        <translation>(un enlace simbólico: se sustituye el enlace, no aquello a lo que apunta)</translation>
    </message>
    <message>
        <source>(a FIFO, not a file)</source>
        <translation>(un FIFO, no un archivo)</translation>
    </message>
    <message>
        <source>(a device or socket, not a file)</source>
        <translation>(un dispositivo o un socket, no un archivo)</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>y %n más</numerusform>
            <numerusform>y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>When the job succeeds, it replaces this one:
%1

Replace it?</source>
        <translation>Si la tarea tiene éxito, sustituirá este elemento:
%1

¿Sustituirlo?</translation>
    </message>
    <message>
        <source>When the job succeeds, it replaces these:
%1

Replace them?</source>
        <translation>Si la tarea tiene éxito, sustituirá estos elementos:
%1

¿Sustituirlos?</translation>
    </message>
</context>
<context>
    <name>Selection</name>
    <message numerus="yes">
        <source>%n tracks</source>
        <translation>
            <numerusform>%n pista</numerusform>
            <numerusform>%n pistas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n attachments</source>
        <translation>
            <numerusform>%n adjunto</numerusform>
            <numerusform>%n adjuntos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n chapter files</source>
        <translation>
            <numerusform>%n archivo de capítulos</numerusform>
            <numerusform>%n archivos de capítulos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cue sheets</source>
        <translation>
            <numerusform>%n archivo CUE</numerusform>
            <numerusform>%n archivos CUE</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tag files</source>
        <translation>
            <numerusform>%n archivo de etiquetas</numerusform>
            <numerusform>%n archivos de etiquetas</numerusform>
        </translation>
    </message>
    <message>
        <source>no %1 video track</source>
        <translation>ninguna pista de vídeo en %1</translation>
    </message>
    <message>
        <source>no %1 audio track</source>
        <translation>ninguna pista de audio en %1</translation>
    </message>
    <message>
        <source>no %1 subtitles track</source>
        <translation>ninguna pista de subtítulos en %1</translation>
    </message>
    <message>
        <source>no %1 other track</source>
        <translation>ninguna pista de tipo otra en %1</translation>
    </message>
    <message>
        <source>no such an attachment</source>
        <translation>ningún adjunto de ese tipo</translation>
    </message>
    <message>
        <source>no %1 attachment</source>
        <translation>ningún adjunto de tipo %1</translation>
    </message>
    <message>
        <source>no chapters</source>
        <translation>ningún capítulo</translation>
    </message>
    <message>
        <source>no cue sheet</source>
        <translation>ningún archivo CUE</translation>
    </message>
    <message>
        <source>no tags</source>
        <translation>ninguna etiqueta</translation>
    </message>
    <message>
        <source>nothing to extract</source>
        <translation>nada que extraer</translation>
    </message>
    <message numerus="yes">
        <source>%n files: %1</source>
        <translation>
            <numerusform>%n archivo: %1</numerusform>
            <numerusform>%n archivos: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>chapters</source>
        <translation>capítulos</translation>
    </message>
    <message>
        <source>Also: %1: %2</source>
        <translation>También: %1: %2</translation>
    </message>
</context>
<context>
    <name>TBrowseForm</name>
    <message>
        <source>Browse path</source>
        <translation>Elegir la ruta</translation>
    </message>
    <message>
        <source>Browse mkvextract here...</source>
        <translation>Elija aquí mkvextract...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Path of mkvextract</source>
        <translation>Ruta de mkvextract</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Choose the mkvextract program</source>
        <translation>Elegir el programa mkvextract</translation>
    </message>
    <message>
        <source>Exe Files (*.exe)</source>
        <translation>Archivos ejecutables (*.exe)</translation>
    </message>
    <message>
        <source>Executable Files (*)</source>
        <translation>Archivos ejecutables (*)</translation>
    </message>
    <message>
        <source>Browse mkvtoolnix directory first...</source>
        <translation>Elija primero mkvextract...</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>it is not a program that can be run</source>
        <translation>no es un programa ejecutable</translation>
    </message>
    <message>
        <source>it can&apos;t be started</source>
        <translation>no se puede iniciar</translation>
    </message>
    <message>
        <source>it did not end within 5 seconds</source>
        <translation>no terminó en 5 segundos</translation>
    </message>
    <message>
        <source>it said nothing</source>
        <translation>no respondió nada</translation>
    </message>
    <message>
        <source>it answered &quot;%1&quot;</source>
        <translation>respondió «%1»</translation>
    </message>
    <message>
        <source>What the tool says it is</source>
        <translation>Lo que la herramienta dice de sí misma</translation>
    </message>
    <message>
        <source>%1 is not mkvextract: asked for its version, %2.</source>
        <translation>%1 no es mkvextract: al preguntarle su versión, %2.</translation>
    </message>
</context>
<context>
    <name>TDosCommand</name>
    <message>
        <source>%1 doesn&apos;t exist.</source>
        <translation>%1 no existe.</translation>
    </message>
</context>
<context>
    <name>TJvWizard</name>
    <message>
        <source>To &amp;Start Page</source>
        <translation>&amp;Primera página</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>Ú&amp;ltima página</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Siguiente &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Finalizar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Matroska Audio Files (*.mka)</source>
        <translation>Archivos de audio Matroska (*.mka)</translation>
    </message>
    <message>
        <source>Matroska Video Files (*.mkv)</source>
        <translation>Archivos de vídeo Matroska (*.mkv)</translation>
    </message>
    <message>
        <source>Matroska Subtitles Files (*.mks)</source>
        <translation>Archivos de subtítulos Matroska (*.mks)</translation>
    </message>
    <message>
        <source>Matroska Files (*.*)</source>
        <translation>Archivos Matroska (*.*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not appear to be a valid Matroska file!</source>
        <translation>¡«%1» no parece ser un archivo Matroska válido!</translation>
    </message>
    <message>
        <source>None of these files appears to be a valid Matroska file:
%1</source>
        <translation>Ninguno de estos archivos parece ser un archivo Matroska válido:
%1</translation>
    </message>
    <message>
        <source>Also: %1: not a Matroska file, left out</source>
        <translation>También: %1: no es un archivo Matroska, se omite</translation>
    </message>
    <message>
        <source>Select an Output Folder :</source>
        <translation>Elija una carpeta de salida:</translation>
    </message>
    <message>
        <source>The output folder %1 can&apos;t be used: %2.</source>
        <translation>No se puede usar la carpeta de salida %1: %2.</translation>
    </message>
    <message>
        <source>Output Folder selection...</source>
        <translation>Selección de la carpeta de salida...</translation>
    </message>
    <message>
        <source>Save in : %1</source>
        <translation>Guardar en: %1</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>No se puede crear el archivo «%1». %2</translation>
    </message>
    <message>
        <source>%1 has %2</source>
        <translation>%1 no tiene %2</translation>
    </message>
    <message>
        <source>Select Input and Output</source>
        <translation>Elegir la entrada y la salida</translation>
    </message>
    <message>
        <source>First choose a Matroska File, then select an Output Folder to save your files.</source>
        <translation>Elija primero un archivo Matroska y después una carpeta de salida para sus archivos.</translation>
    </message>
    <message>
        <source>Extraction Settings</source>
        <translation>Ajustes de la extracción</translation>
    </message>
    <message>
        <source>Here select tracks, attachments and/or Chapters files if they are available.</source>
        <translation>Elija aquí pistas, adjuntos y/o archivos de capítulos, si los hay.</translation>
    </message>
    <message>
        <source>Extracting Streams</source>
        <translation>Extracción de los flujos</translation>
    </message>
    <message>
        <source>If you wish you can abort the process and go back to adjust the settings again.</source>
        <translation>Si lo desea, puede interrumpir el proceso y volver atrás para cambiar los ajustes.</translation>
    </message>
    <message>
        <source>Matroska file</source>
        <translation>Archivo Matroska</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Carpeta...</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Elegir la carpeta de salida</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>Choose the mkvextract program</source>
        <translation>Elegir el programa mkvextract</translation>
    </message>
    <message>
        <source>&amp;Matroska file:</source>
        <translation>Archivo &amp;Matroska:</translation>
    </message>
    <message>
        <source>Extraction settings</source>
        <translation>Ajustes de la extracción</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Listado</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>What the selection takes of every file</source>
        <translation>Lo que la selección toma de cada archivo</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Chapters format</source>
        <translation>Formato de los capítulos</translation>
    </message>
    <message>
        <source>Also extract the timestamps of every ticked track</source>
        <translation>Extraer también las marcas de tiempo de cada pista marcada</translation>
    </message>
    <message>
        <source>Also extract the index entries (cues) of every ticked track</source>
        <translation>Extraer también las entradas del índice (cues) de cada pista marcada</translation>
    </message>
    <message>
        <source>The names of old: the input&apos;s name and the track&apos;s number</source>
        <translation>Los nombres de siempre: el nombre de la entrada y el número de la pista</translation>
    </message>
    <message>
        <source>For media players: Film.de.srt, Film.de.forced.srt</source>
        <translation>Para reproductores multimedia: Film.es.srt, Film.es.forced.srt</translation>
    </message>
    <message>
        <source>Fields: {file} {track} {type} {lang} {lang2} {name} {codec} {forced} {ext}</source>
        <extracomment>The words in braces are the name template&apos;s fields: they stay as they are.</extracomment>
        <translation>Campos: {file} {track} {type} {lang} {lang2} {name} {codec} {forced} {ext}</translation>
    </message>
    <message>
        <source>Na&amp;mes:</source>
        <translation>Nom&amp;bres:</translation>
    </message>
    <message>
        <source>Name of the first track</source>
        <translation>Nombre de la primera pista</translation>
    </message>
    <message>
        <source>As the format</source>
        <translation>Según el formato</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>En bruto</translation>
    </message>
    <message>
        <source>Raw with codec private data</source>
        <translation>En bruto con los datos privados del códec</translation>
    </message>
    <message>
        <source>Track &amp;data:</source>
        <translation>&amp;Datos de las pistas:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Files at &amp;once:</source>
        <translation>Archivos a la &amp;vez:</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>What the job writes and the room for it</source>
        <translation>Lo que escribe la tarea y el espacio disponible</translation>
    </message>
    <message>
        <source>The time the job has taken and has left</source>
        <translation>El tiempo transcurrido y restante de la tarea</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened: no file manager took it.</source>
        <translation>No se ha podido abrir la carpeta %1: ningún gestor de archivos la ha aceptado.</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Copy All Lines</source>
        <translation>Copiar todas las líneas</translation>
    </message>
    <message>
        <source>%1 is not a regular file; the settings start from their defaults.</source>
        <translation>%1 no es un archivo normal; los ajustes parten de sus valores predeterminados.</translation>
    </message>
    <message>
        <source>Kodra Wizard started.</source>
        <translation>Kodra Wizard se ha iniciado.</translation>
    </message>
    <message>
        <source>A job is running. Stop it and quit?</source>
        <translation>Hay una tarea en curso. ¿Detenerla y salir?</translation>
    </message>
    <message>
        <source>Are you sure you want to quit the Wizard ?</source>
        <translation>¿Seguro que desea salir del asistente?</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>The folder %1 is not remembered for the next start: its name holds a line break.</source>
        <translation>La carpeta %1 no se recuerda para el próximo inicio: su nombre contiene un salto de línea.</translation>
    </message>
    <message>
        <source>Log Files (*.log)</source>
        <translation>Archivos de registro (*.log)</translation>
    </message>
    <message>
        <source>%1 was not found at %2. Choose it with Tool... on the first page.</source>
        <translation>No se ha encontrado %1 en %2. Elíjalo con «Herramienta...» en la primera página.</translation>
    </message>
    <message>
        <source>(no path)</source>
        <translation>(ninguna ruta)</translation>
    </message>
    <message>
        <source>Up to %1 to write</source>
        <translation>Hasta %1 por escribir</translation>
    </message>
    <message>
        <source>About %1 to write</source>
        <translation>Unos %1 por escribir</translation>
    </message>
    <message>
        <source>%1, %2 free</source>
        <translation>%1, %2 libres</translation>
    </message>
    <message>
        <source>%1 changed since it was opened.</source>
        <translation>%1 ha cambiado desde que se abrió.</translation>
    </message>
    <message>
        <source>%1 changed since it was opened. Open it again to extract from it.</source>
        <translation>%1 ha cambiado desde que se abrió. Ábralo de nuevo para extraer de él.</translation>
    </message>
    <message>
        <source>%1 changed since it was opened; it was read again, and its job is the same.</source>
        <translation>%1 ha cambiado desde que se abrió; se ha vuelto a leer y su tarea es la misma.</translation>
    </message>
    <message>
        <source>The job can&apos;t write %1: a folder of that name is in the output folder.</source>
        <translation>La tarea no puede escribir %1: en la carpeta de salida hay una carpeta con ese nombre.</translation>
    </message>
    <message>
        <source>The job writes up to %1, and the output folder&apos;s disk has %2 free.

Start it anyway?</source>
        <translation>La tarea escribirá hasta %1 y el disco de la carpeta de salida tiene %2 libres.

¿Iniciarla de todos modos?</translation>
    </message>
    <message>
        <source>The job writes about %1, and the output folder&apos;s disk has %2 free.

Start it anyway?</source>
        <translation>La tarea escribirá unos %1 y el disco de la carpeta de salida tiene %2 libres.

¿Iniciarla de todos modos?</translation>
    </message>
    <message>
        <source>Extraction started.</source>
        <translation>Extracción iniciada.</translation>
    </message>
    <message>
        <source>Extraction is running...</source>
        <translation>Extracción en curso...</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 done, %n running</source>
        <translation>
            <numerusform>Terminados: %1 de %2; en curso: %n</numerusform>
            <numerusform>Terminados: %1 de %2; en curso: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A further file&apos;s name and what its summary says of it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No such file: %1</source>
        <translation>No existe el archivo: %1</translation>
    </message>
    <message>
        <source>Can&apos;t read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>Also: %1, left out</source>
        <extracomment>The reason names the file: &quot;No such file: NAME&quot;, &quot;Can&apos;t read NAME: REASON&quot;.</extracomment>
        <translation>También: %1, se omite</translation>
    </message>
    <message>
        <source>The folder %1 is taken in the input&apos;s folder %2: %3</source>
        <translation>La carpeta %1 se toma dentro de la carpeta del archivo de entrada %2: %3</translation>
    </message>
    <message>
        <source>&amp;Extract</source>
        <translation>&amp;Extraer</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Interrumpir</translation>
    </message>
    <message>
        <source>&amp;Chapters</source>
        <translation>&amp;Capítulos</translation>
    </message>
    <message>
        <source>&amp;Cuesheets</source>
        <translation>Archivos &amp;CUE</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>A&amp;brir...</translation>
    </message>
    <message>
        <source>&amp;Tool...</source>
        <translation>&amp;Herramienta...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Acerca &amp;de...</translation>
    </message>
    <message>
        <source>O&amp;utput folder:</source>
        <translation>Carpeta de sal&amp;ida:</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>Check &amp;All</source>
        <translation>Marcar &amp;todo</translation>
    </message>
    <message>
        <source>Check Non&amp;e</source>
        <translation>Des&amp;marcar todo</translation>
    </message>
    <message>
        <source>&amp;XML Format</source>
        <translation>Formato &amp;XML</translation>
    </message>
    <message>
        <source>OGM &amp;Format</source>
        <translation>Formato &amp;OGM</translation>
    </message>
    <message>
        <source>T&amp;imestamps</source>
        <translation>Marcas de ti&amp;empo</translation>
    </message>
    <message>
        <source>C&amp;ues</source>
        <translation>Índice (c&amp;ues)</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>Abrir la &amp;carpeta</translation>
    </message>
    <message>
        <source>Lo&amp;g</source>
        <translation>&amp;Registro</translation>
    </message>
    <message>
        <source>&amp;Command Lines</source>
        <translation>Líneas de c&amp;omandos</translation>
    </message>
    <message>
        <source>%1 does not answer as mkvextract does.</source>
        <translation>%1 no responde como mkvextract.</translation>
    </message>
    <message>
        <source>About Kodra Wizard</source>
        <translation>Acerca de Kodra Wizard</translation>
    </message>
    <message>
        <source>Kodra Wizard %1

Takes tracks, attachments, chapters, cue sheets and tags out of Matroska files with mkvextract.

Licence: MIT

The tool: %2
%3</source>
        <translation>Kodra Wizard %1

Extrae pistas, adjuntos, capítulos, archivos CUE y etiquetas de archivos Matroska con mkvextract.

Licencia: MIT

La herramienta: %2
%3</translation>
    </message>
    <message>
        <source>It does not answer as mkvextract does.</source>
        <translation>No responde como mkvextract.</translation>
    </message>
    <message>
        <source>Matroska and WebM files</source>
        <translation>Archivos Matroska y WebM</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>any language</source>
        <translation>cualquier idioma</translation>
    </message>
    <message>
        <source>Tic&amp;k:</source>
        <translation>Marcar co&amp;n:</translation>
    </message>
    <message>
        <source>Type to tick</source>
        <translation>Tipo que marcar</translation>
    </message>
    <message>
        <source>every type</source>
        <translation>cualquier tipo</translation>
    </message>
    <message>
        <source>video</source>
        <translation>vídeo</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>audio</translation>
    </message>
    <message>
        <source>subtitles</source>
        <translation>subtítulos</translation>
    </message>
    <message>
        <source>Language to tick</source>
        <translation>Idioma que marcar</translation>
    </message>
    <message>
        <source>Flag to tick</source>
        <translation>Indicador que marcar</translation>
    </message>
    <message>
        <source>any flag</source>
        <translation>cualquier indicador</translation>
    </message>
    <message>
        <source>forced</source>
        <translation>forzada</translation>
    </message>
    <message>
        <source>default</source>
        <translation>predeterminada</translation>
    </message>
    <message>
        <source>&amp;Tick</source>
        <translation>Ma&amp;rcar</translation>
    </message>
    <message>
        <source>Tick these tracks in every open file</source>
        <translation>Marcar estas pistas en cada archivo abierto</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>For media players</source>
        <translation>Para reproductores multimedia</translation>
    </message>
    <message>
        <source>Names of the outputs</source>
        <translation>Nombres de las salidas</translation>
    </message>
    <message>
        <source>Out&amp;put</source>
        <translation>Sal&amp;ida</translation>
    </message>
    <message>
        <source>Beside each file</source>
        <translation>Junto a cada archivo</translation>
    </message>
    <message>
        <source>Also: %1: the same file as %2, taken once</source>
        <translation>También: %1: el mismo archivo que %2, se toma una sola vez</translation>
    </message>
</context>
<context>
    <name>TQtDialogs</name>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
</TS>
