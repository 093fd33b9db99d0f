<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Quonel Software Home page</source>
        <translation>Homepage von Quonel Software</translation>
    </message>
    <message>
        <source>Quonel® Software in WWW</source>
        <translation>Quonel® Software im Web</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>www.qsw.example</source>
        <translation>www.qsw.example</translation>
    </message>
    <message>
        <source>Tech. support</source>
        <translation>Tech. Support</translation>
    </message>
    <message>
        <source>help@qsw.example</source>
        <translation>help@qsw.example</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>ideas@qsw.example</source>
        <translation>ideas@qsw.example</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>© Quonel Software. All rights reserved.</source>
        <translation>© Quonel Software. Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>CoreMessages</name>
    <message>
        <source>Cannot open file &quot;%s&quot;. %s</source>
        <translation>Die Datei „%s“ kann nicht geöffnet werden. %s</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%s&quot;. %s</source>
        <translation>Die Datei „%s“ kann nicht erstellt werden. %s</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%s&quot;. %s</source>
        <translation>Der Ordner „%s“ kann nicht erstellt werden. %s</translation>
    </message>
    <message>
        <source>An item holds a line break or NUL</source>
        <translation>Ein Eintrag enthält einen Zeilenumbruch oder NUL</translation>
    </message>
    <message>
        <source>Unable to write to %s. The value of %s holds a line break or NUL</source>
        <translation>In %s kann nicht geschrieben werden. Der Wert von %s enthält einen Zeilenumbruch oder NUL</translation>
    </message>
    <message>
        <source>Unable to write to %s</source>
        <translation>In %s kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>List index out of bounds (%d)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%d)</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is an invalid mask at (%d)</source>
        <translation>&apos;%s&apos; ist eine ungültige Maske an Stelle (%d)</translation>
    </message>
    <message>
        <source>Cannot open file %s</source>
        <translation>Die Datei %s kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot create file %s</source>
        <translation>Die Datei %s kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Cannot read file %s</source>
        <translation>Die Datei %s kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot write file %s</source>
        <translation>Die Datei %s kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The journal of disposals cannot be written in %s (%s). Dispose of the files without a record?</source>
        <translation>Das Journal der Entfernungen kann in %s nicht geschrieben werden (%s). Die Dateien ohne Aufzeichnung entfernen?</translation>
    </message>
    <message>
        <source>%s file(s) restored.</source>
        <translation>%s Datei(en) wiederhergestellt.</translation>
    </message>
    <message>
        <source> %s of them took a free name, as another file now has theirs.</source>
        <translation> %s davon erhielten einen freien Namen, da eine andere Datei jetzt ihren trägt.</translation>
    </message>
    <message>
        <source> %s file(s) not restored: changed since they were disposed of.</source>
        <translation> %s Datei(en) nicht wiederhergestellt: seit dem Entfernen geändert.</translation>
    </message>
    <message>
        <source> %s file(s) not restored: no longer where they were kept.</source>
        <translation> %s Datei(en) nicht wiederhergestellt: nicht mehr dort, wo sie aufbewahrt wurden.</translation>
    </message>
    <message>
        <source> %s file(s) could not be moved back; they stay where they were kept.</source>
        <translation> %s Datei(en) konnten nicht zurückverschoben werden; sie bleiben, wo sie aufbewahrt werden.</translation>
    </message>
    <message>
        <source> %s file(s) cannot be restored (deleted for good, never disposed of, or not in a known place).</source>
        <translation> %s Datei(en) können nicht wiederhergestellt werden (endgültig gelöscht, nie entfernt oder an keinem bekannten Ort).</translation>
    </message>
    <message>
        <source> %s file(s) had been restored before.</source>
        <translation> %s Datei(en) waren schon früher wiederhergestellt worden.</translation>
    </message>
    <message>
        <source> The journal could not be marked: %s</source>
        <translation> Das Journal konnte nicht vermerkt werden: %s</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>not a journal file</source>
        <translation>keine Journaldatei</translation>
    </message>
    <message>
        <source>written by another version</source>
        <translation>von einer anderen Version geschrieben</translation>
    </message>
    <message>
        <source>a start time that is no number</source>
        <translation>eine Startzeit, die keine Zahl ist</translation>
    </message>
    <message>
        <source>a record count that does not match its records</source>
        <translation>eine Anzahl, die nicht zu den Einträgen passt</translation>
    </message>
    <message>
        <source>a line before the records were complete</source>
        <translation>eine Zeile, bevor die Einträge vollständig waren</translation>
    </message>
    <message>
        <source>no start time or method</source>
        <translation>keine Startzeit oder Methode</translation>
    </message>
    <message>
        <source>an unknown method</source>
        <translation>eine unbekannte Methode</translation>
    </message>
    <message>
        <source>a damaged file record</source>
        <translation>ein beschädigter Dateieintrag</translation>
    </message>
    <message>
        <source>an unknown line</source>
        <translation>eine unbekannte Zeile</translation>
    </message>
    <message>
        <source>a line for a file that was not recorded</source>
        <translation>eine Zeile für eine Datei, die nicht aufgezeichnet wurde</translation>
    </message>
    <message>
        <source>a damaged destination</source>
        <translation>ein beschädigtes Ziel</translation>
    </message>
    <message>
        <source>a damaged restore mark</source>
        <translation>ein beschädigter Wiederherstellungsvermerk</translation>
    </message>
    <message>
        <source>a damaged reason</source>
        <translation>ein beschädigter Grund</translation>
    </message>
</context>
<context>
    <name>DrivePanel</name>
    <message>
        <source>Label</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>File System</source>
        <translation>Dateisystem</translation>
    </message>
    <message>
        <source>Serial №</source>
        <translation>Serien-Nr.</translation>
    </message>
    <message>
        <source>Total Size</source>
        <translation>Gesamtgröße</translation>
    </message>
    <message>
        <source>Free Space</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Keiner]</translation>
    </message>
</context>
<context>
    <name>DriveType</name>
    <message>
        <source>Fixed (HDD)</source>
        <translation>Fest (HDD)</translation>
    </message>
    <message>
        <source>Removable</source>
        <translation>Wechselmedium</translation>
    </message>
    <message>
        <source>My Folder</source>
        <translation>Mein Ordner</translation>
    </message>
</context>
<context>
    <name>ImageList</name>
    <message>
        <source>Invalid image size</source>
        <translation>Ungültige Bildgröße</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Sweepora Lite 1.0</source>
        <translation>Sweepora Lite 1.0</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Drive information</source>
        <translation>Laufwerksdaten</translation>
    </message>
    <message>
        <source>Internet Clean</source>
        <translation>Internet säubern</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Beende&amp;n</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle wählen</translation>
    </message>
    <message>
        <source>Uneselect All</source>
        <translation>Keine wählen</translation>
    </message>
    <message>
        <source>Invert Selection</source>
        <translation>Wahl umkehren</translation>
    </message>
    <message>
        <source>Add My Folder</source>
        <translation>Eigenen Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>Aus der Liste nehmen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Processing - Please Wait...</source>
        <translation>In Arbeit - bitte warten...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Splitter</source>
        <translation>Trennlinie</translation>
    </message>
</context>
<context>
    <name>ResultColumns</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Creation</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Modiefied</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maske</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Seiten der Einstellungen</translation>
    </message>
    <message>
        <source>Search Filters</source>
        <translation>Suchmasken</translation>
    </message>
    <message>
        <source>New mask</source>
        <translation>Neue Maske</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzu</translation>
    </message>
    <message>
        <source>Masks</source>
        <translation>Masken</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Example: *.tmp;</source>
        <translation>Beispiel: *.tmp;</translation>
    </message>
    <message>
        <source>Remember selected drives and folders.</source>
        <translation>Gewählte Laufwerke und Ordner merken.</translation>
    </message>
    <message>
        <source>Search files in subfolders.</source>
        <translation>Auch in Unterordnern suchen.</translation>
    </message>
    <message>
        <source>Remember My Folders.</source>
        <translation>Eigene Ordner merken.</translation>
    </message>
    <message>
        <source>Automatically select all found files.</source>
        <translation>Gefundene Dateien alle wählen.</translation>
    </message>
    <message>
        <source>Ask before disposing</source>
        <translation>Vor dem Entfernen fragen</translation>
    </message>
    <message>
        <source>Delete Method</source>
        <translation>Art des Entfernens</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>Nach</translation>
    </message>
    <message>
        <source>Move to Recycle Bin</source>
        <translation>In den Papierkorb</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb</translation>
    </message>
    <message>
        <source>Delete from disk</source>
        <translation>Endgültig löschen</translation>
    </message>
    <message>
        <source>Holding folder</source>
        <translation>Sammelordner</translation>
    </message>
    <message>
        <source>Choose the holding folder</source>
        <translation>Sammelordner wählen</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Protected Folders</source>
        <translation>Geschützte Ordner</translation>
    </message>
    <message>
        <source>Folders a scan never enters from a folder above them:</source>
        <translation>Ordner, die eine Suche von oben her nie betritt:</translation>
    </message>
    <message>
        <source>Protected folders</source>
        <translation>Geschützte Ordner</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzu...</translation>
    </message>
    <message>
        <source>Leave files changed in the last:</source>
        <translation>Dateien liegen lassen, geändert in den letzten:</translation>
    </message>
    <message>
        <source>Leave files changed in the last hours</source>
        <translation>Dateien liegen lassen, geändert in den letzten Stunden</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> Stunden</translation>
    </message>
</context>
<context>
    <name>ShellTexts</name>
    <message>
        <source>The properties of &quot;%1&quot; cannot be shown</source>
        <translation>Die Eigenschaften von „%1“ können nicht angezeigt werden</translation>
    </message>
</context>
<context>
    <name>SystemErrors</name>
    <message>
        <source>Operation not permitted</source>
        <translation>Vorgang nicht zulässig</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Gerät oder Adresse nicht gefunden</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>Ungültiger Dateideskriptor</translation>
    </message>
    <message>
        <source>Resource temporarily unavailable</source>
        <translation>Ressource vorübergehend nicht verfügbar</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Gerät oder Ressource belegt</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Datei existiert bereits</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Verknüpfung über Gerätegrenzen hinweg nicht möglich</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Gerät nicht gefunden</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Kein Verzeichnis</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Zu viele offene Dateien im System</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Programmdatei wird gerade ausgeführt</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Kein Platz mehr auf dem Gerät</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Schreibgeschütztes Dateisystem</translation>
    </message>
    <message>
        <source>Too many links</source>
        <translation>Zu viele Verknüpfungen</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <translation>Verzeichnis nicht leer</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>Value too large for defined data type</source>
        <translation>Wert zu groß für den Datentyp</translation>
    </message>
    <message>
        <source>Operation not supported</source>
        <translation>Vorgang nicht unterstützt</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Veraltetes Datei-Handle</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Speicherkontingent überschritten</translation>
    </message>
    <message>
        <source>Transport endpoint is not connected</source>
        <translation>Transportendpunkt ist nicht verbunden</translation>
    </message>
    <message>
        <source>Interrupted system call</source>
        <translation>Systemaufruf unterbrochen</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>Funktion nicht implementiert</translation>
    </message>
    <message>
        <source>Bad address</source>
        <translation>Ungültige Adresse</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <source>No medium found</source>
        <translation>Kein Medium gefunden</translation>
    </message>
    <message>
        <source>Operation canceled</source>
        <translation>Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>The system cannot find the file specified</source>
        <translation>Die angegebene Datei wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The system cannot find the path specified</source>
        <translation>Der angegebene Pfad wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Access is denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>The process cannot access the file because it is being used by another process</source>
        <translation>Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird</translation>
    </message>
    <message>
        <source>There is not enough space on the disk</source>
        <translation>Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden</translation>
    </message>
    <message>
        <source>The file exists</source>
        <translation>Die Datei ist bereits vorhanden</translation>
    </message>
    <message>
        <source>Cannot create a file when that file already exists</source>
        <translation>Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist</translation>
    </message>
    <message>
        <source>The directory is not empty</source>
        <translation>Das Verzeichnis ist nicht leer</translation>
    </message>
    <message>
        <source>The media is write protected</source>
        <translation>Der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>The filename, directory name, or volume label syntax is incorrect</source>
        <translation>Die Syntax für den Dateinamen, Verzeichnisnamen oder die Datenträgerbezeichnung ist falsch</translation>
    </message>
    <message>
        <source>The system cannot move the file to a different disk drive</source>
        <translation>Die Datei kann nicht auf ein anderes Laufwerk verschoben werden</translation>
    </message>
    <message>
        <source>The device is not ready</source>
        <translation>Das Gerät ist nicht bereit</translation>
    </message>
    <message>
        <source>The filename or extension is too long</source>
        <translation>Der Dateiname oder die Erweiterung ist zu lang</translation>
    </message>
    <message>
        <source>The directory name is invalid</source>
        <translation>Der Verzeichnisname ist ungültig</translation>
    </message>
    <message>
        <source>The network path was not found</source>
        <translation>Der Netzwerkpfad wurde nicht gefunden</translation>
    </message>
</context>
<context>
    <name>sweepora::BrowseFolderDialog</name>
    <message>
        <source>Select the Folder:</source>
        <translation>Ordner wählen:</translation>
    </message>
    <message>
        <source>Cannot add the folder &quot;%1&quot;: its path holds a line break</source>
        <translation>Der Ordner „%1“ kann nicht aufgenommen werden: sein Pfad enthält einen Zeilenumbruch</translation>
    </message>
</context>
<context>
    <name>sweepora::HeldTexts</name>
    <message>
        <source>In use by %1 (%2)</source>
        <translation>In Benutzung durch %1 (%2)</translation>
    </message>
    <message>
        <source>Changed %1 min ago</source>
        <translation>Vor %1 Min. geändert</translation>
    </message>
    <message>
        <source>Changed %1 hours ago</source>
        <translation>Vor %1 Stunden geändert</translation>
    </message>
    <message>
        <source>%1 in use by %2</source>
        <translation>%1 in Benutzung durch %2</translation>
    </message>
    <message>
        <source>%1 changed in the last %2 hour(s)</source>
        <translation>%1 in den letzten %2 Stunde(n) geändert</translation>
    </message>
    <message>
        <source>%1 file(s) left where they are:</source>
        <translation>%1 Datei(en) liegen gelassen:</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
</context>
<context>
    <name>sweepora::HelpWindow</name>
    <message>
        <source>Your settings are in the config folder beside the program (a portable copy): %1</source>
        <translation>Ihre Einstellungen liegen im Ordner config neben dem Programm (eine tragbare Kopie): %1</translation>
    </message>
    <message>
        <source>Your settings are in your own config folder: %1</source>
        <translation>Ihre Einstellungen liegen in Ihrem eigenen Einstellungsordner: %1</translation>
    </message>
    <message>
        <source>Sweepora Lite Help</source>
        <translation>Sweepora Lite Hilfe</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>sweepora::MainWindow</name>
    <message>
        <source> Select drive for scaning.</source>
        <translation> Laufwerk zum Suchen wählen.</translation>
    </message>
    <message>
        <source>Drives and folders</source>
        <translation>Laufwerke und Ordner</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source> Ticked: %1 file(s), %2</source>
        <translation> Markiert: %1 Datei(en), %2</translation>
    </message>
    <message>
        <source>moving to %1</source>
        <translation>Verschieben nach %1</translation>
    </message>
    <message>
        <source>sending to %1</source>
        <translation>Verschieben in %1</translation>
    </message>
    <message>
        <source>the Trash</source>
        <translation>den Papierkorb</translation>
    </message>
    <message>
        <source>the Recycle Bin</source>
        <translation>den Papierkorb</translation>
    </message>
    <message>
        <source>deleting</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Dispose of %1 file(s), %2, by %3?</source>
        <translation>%1 Datei(en), %2, entfernen durch %3?</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 file(s) could not be disposed of.</source>
        <translation>%1 Datei(en) konnten nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Please select the file(s) for delete!</source>
        <translation>Bitte die zu entfernenden Dateien markieren!</translation>
    </message>
    <message>
        <source>Stopped: %1 file(s) done, %2 left.</source>
        <translation>Angehalten: %1 Datei(en) erledigt, %2 übrig.</translation>
    </message>
    <message>
        <source> Found %1 objects.  Size: %2</source>
        <translation> %1 Objekte gefunden.  Größe: %2</translation>
    </message>
    <message>
        <source> Stopped.</source>
        <translation> Angehalten.</translation>
    </message>
    <message>
        <source> Ready!</source>
        <translation> Bereit!</translation>
    </message>
    <message>
        <source> Please Wait!</source>
        <translation> Bitte warten!</translation>
    </message>
    <message>
        <source>Drive: %1</source>
        <translation>Laufwerk: %1</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore disposed files</source>
        <translation>Entfernte Dateien wiederherstellen</translation>
    </message>
    <message>
        <source>Restore the last Delete</source>
        <translation>Das letzte Löschen wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Picture</source>
        <translation>&amp;Bild</translation>
    </message>
    <message>
        <source>Picture of the results by folder and mask (%1)</source>
        <translation>Bild der Ergebnisse nach Ordner und Maske (%1)</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Of these, %1.</source>
        <translation>Davon %1.</translation>
    </message>
    <message>
        <source>Leave Them</source>
        <translation>Liegen lassen</translation>
    </message>
    <message>
        <source>Dispose of Them Too</source>
        <translation>Auch entfernen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Another disposal is running now (a scheduled clean or sweepora-cli). Delete again when it has ended.</source>
        <translation>Gerade läuft ein anderes Entfernen (ein Aufräumen nach Zeitplan oder sweepora-cli). Entfernen Sie erneut, wenn es beendet ist.</translation>
    </message>
    <message>
        <source>%1: %2 file(s), %3</source>
        <translation>%1: %2 Datei(en), %3</translation>
    </message>
    <message>
        <source>The scheduled clean took files while the window was closed:%1

Open Restore to see them or put them back?</source>
        <translation>Das Aufräumen nach Zeitplan hat Dateien genommen, während das Fenster geschlossen war:%1

Wiederherstellen öffnen, um sie zu sehen oder zurückzuholen?</translation>
    </message>
</context>
<context>
    <name>sweepora::PicturePane</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>&amp;Back Out</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Back out to the folder above (Backspace)</source>
        <translation>Zurück zum Ordner darüber (Rücktaste)</translation>
    </message>
    <message>
        <source>Picture of the results</source>
        <translation>Bild der Ergebnisse</translation>
    </message>
    <message>
        <source>Totals by mask and by folder</source>
        <translation>Summen nach Maske und nach Ordner</translation>
    </message>
    <message>
        <source>Mask or folder</source>
        <translation>Maske oder Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Ticked</source>
        <translation>Markiert</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>All results</source>
        <translation>Alle Ergebnisse</translation>
    </message>
    <message>
        <source>%1: %2 in %3 file(s)</source>
        <translation>%1: %2 in %3 Datei(en)</translation>
    </message>
    <message>
        <source>By mask</source>
        <translation>Nach Maske</translation>
    </message>
    <message>
        <source>By folder</source>
        <translation>Nach Ordner</translation>
    </message>
    <message>
        <source>(no mask)</source>
        <translation>(keine Maske)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>sweepora::PictureView</name>
    <message>
        <source>%1
%2 in %3</source>
        <translation>%1
%2 in %3</translation>
    </message>
    <message>
        <source>Mask: %1</source>
        <translation>Maske: %1</translation>
    </message>
    <message>
        <source>Not ticked</source>
        <translation>Nicht markiert</translation>
    </message>
    <message>
        <source>%1 smaller file(s) in %2
%3</source>
        <translation>%1 kleinere Datei(en) in %2
%3</translation>
    </message>
    <message>
        <source>%1
%2 in %3 file(s), %4 ticked</source>
        <translation>%1
%2 in %3 Datei(en), %4 markiert</translation>
    </message>
    <message>
        <source>All results</source>
        <translation>Alle Ergebnisse</translation>
    </message>
    <message>
        <source>The results take no bytes.</source>
        <translation>Die Ergebnisse belegen keine Bytes.</translation>
    </message>
    <message>
        <source>No results to draw.</source>
        <translation>Keine Ergebnisse zu zeichnen.</translation>
    </message>
    <message>
        <source>&amp;Tick All Here</source>
        <translation>Alle hier &amp;markieren</translation>
    </message>
    <message>
        <source>&amp;Untick All Here</source>
        <translation>Alle hier &amp;entmarkieren</translation>
    </message>
    <message>
        <source>&amp;Go Into</source>
        <translation>&amp;Hineingehen</translation>
    </message>
    <message>
        <source>&amp;Back Out</source>
        <translation>&amp;Zurück</translation>
    </message>
</context>
<context>
    <name>sweepora::PropertiesDialog</name>
    <message>
        <source>%1 Properties</source>
        <translation>Eigenschaften von %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 Bytes)</translation>
    </message>
    <message>
        <source>Created:</source>
        <translation>Erstellt:</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>Geändert:</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Versteckt</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Attributes:</source>
        <translation>Attribute:</translation>
    </message>
    <message>
        <source>In use by:</source>
        <translation>In Benutzung durch:</translation>
    </message>
</context>
<context>
    <name>sweepora::RestoreWindow</name>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>Disposed of / File</source>
        <translation>Entfernt am / Datei</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Can be restored / Where now</source>
        <translation>Wiederherstellbar / Wo jetzt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Holding folder: %1 (%2)</source>
        <translation>Aufbewahrungsordner: %1 (%2)</translation>
    </message>
    <message>
        <source>unreadable: %1</source>
        <translation>nicht lesbar: %1</translation>
    </message>
    <message>
        <source>%1 (broken off)</source>
        <translation>%1 (abgebrochen)</translation>
    </message>
    <message>
        <source>Please select the passes or files to restore!</source>
        <translation>Bitte wählen Sie die Durchgänge oder Dateien, die wiederhergestellt werden sollen!</translation>
    </message>
    <message>
        <source>Delete for good the %1 held file(s) of %2?</source>
        <translation>Die %1 aufbewahrten Datei(en) aus dem %2 endgültig löschen?</translation>
    </message>
    <message>
        <source>%1 file(s) deleted for good.</source>
        <translation>%1 Datei(en) endgültig gelöscht.</translation>
    </message>
    <message>
        <source> %1 file(s) could not be deleted.</source>
        <translation> %1 Datei(en) konnten nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>%1 still has files that can be restored: restore or empty them first.</source>
        <translation>Der %1 hat noch Dateien, die wiederhergestellt werden können: Stellen Sie sie zuerst wieder her oder leeren Sie sie.</translation>
    </message>
    <message>
        <source>Cannot delete file %1</source>
        <translation>Die Datei %1 kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb</translation>
    </message>
    <message>
        <source>Move to Recycle Bin</source>
        <translation>In den Papierkorb</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>In Ordner verschieben</translation>
    </message>
    <message>
        <source>Delete from disk</source>
        <translation>Endgültig löschen</translation>
    </message>
    <message>
        <source>the Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>the Recycle Bin</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>still in place</source>
        <translation>noch an Ort und Stelle</translation>
    </message>
    <message>
        <source>held: %1</source>
        <translation>aufbewahrt: %1</translation>
    </message>
    <message>
        <source>changed since: %1</source>
        <translation>seitdem geändert: %1</translation>
    </message>
    <message>
        <source>gone from %1</source>
        <translation>verschwunden aus %1</translation>
    </message>
    <message>
        <source>restored to %1</source>
        <translation>wiederhergestellt nach %1</translation>
    </message>
    <message>
        <source>deleted for good</source>
        <translation>endgültig gelöscht</translation>
    </message>
    <message>
        <source>emptied (deleted for good)</source>
        <translation>geleert (endgültig gelöscht)</translation>
    </message>
    <message>
        <source>in %1 (restore it from there)</source>
        <translation>im %1 (von dort wiederherstellen)</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Nothing to restore: no Delete has been recorded.</source>
        <translation>Nichts wiederherzustellen: Es wurde kein Löschen aufgezeichnet.</translation>
    </message>
    <message>
        <source>The record of the last Delete cannot be read: %1</source>
        <translation>Die Aufzeichnung des letzten Löschens kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Nothing of %1 can be restored.</source>
        <translation>Aus dem %1 kann nichts wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Restore %1 file(s) of %2?</source>
        <translation>%1 Datei(en) aus dem %2 wiederherstellen?</translation>
    </message>
    <message>
        <source>the Delete of %1 (%2 file(s), %3)</source>
        <translation>Löschvorgang vom %1 (%2 Datei(en), %3)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>im %1</translation>
    </message>
    <message>
        <source>changed since, in %1</source>
        <translation>seitdem geändert, im %1</translation>
    </message>
    <message>
        <source>gone from %1</source>
        <comment>a place in the trash</comment>
        <translation>nicht mehr im %1</translation>
    </message>
    <message>
        <source>Disposals and their files</source>
        <translation>Löschvorgänge und ihre Dateien</translation>
    </message>
</context>
<context>
    <name>sweepora::SchedulePage</name>
    <message>
        <source>Clean without the window</source>
        <translation>Ohne Fenster aufräumen</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Jede Woche</translation>
    </message>
    <message>
        <source>&amp;Clean:</source>
        <translation>&amp;Aufräumen:</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>On &amp;day:</source>
        <translation>Am &amp;Tag:</translation>
    </message>
    <message>
        <source>At &amp;time:</source>
        <translation>&amp;Um:</translation>
    </message>
    <message>
        <source>What it does</source>
        <translation>Was es tut</translation>
    </message>
    <message>
        <source>Move to the &amp;holding folder</source>
        <translation>In den &amp;Sammelordner verschieben</translation>
    </message>
    <message>
        <source>Only files &amp;older than</source>
        <translation>Nur Dateien, &amp;älter als</translation>
    </message>
    <message>
        <source> days</source>
        <translation> Tage</translation>
    </message>
    <message>
        <source>It cleans the ticked drives and folders with the masks of these settings, without asking. Restore puts its files back.</source>
        <translation>Es räumt die markierten Laufwerke und Ordner mit den Masken dieser Einstellungen auf, ohne zu fragen. Wiederherstellen holt seine Dateien zurück.</translation>
    </message>
    <message>
        <source>The system&apos;s timer for this clean is missing: Ok sets it again.</source>
        <translation>Der Timer des Systems für dieses Aufräumen fehlt: OK richtet ihn wieder ein.</translation>
    </message>
    <message>
        <source>The system&apos;s timer runs this clean.</source>
        <translation>Der Timer des Systems führt dieses Aufräumen aus.</translation>
    </message>
    <message>
        <source>No service manager of yours answers (systemd --user, the Task Scheduler): the clean cannot be scheduled here.</source>
        <translation>Kein Dienstverwalter für Sie antwortet (systemd --user, die Aufgabenplanung): Das Aufräumen lässt sich hier nicht planen.</translation>
    </message>
    <message>
        <source>The system&apos;s timer could not be set.</source>
        <translation>Der Timer des Systems ließ sich nicht einrichten.</translation>
    </message>
</context>
<context>
    <name>sweepora::SettingsDialog</name>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
</context>
</TS>
