<?xml version='1.0' encoding='utf-8'?>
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
</context>
<context>
    <name>sweepora::BrowseFolderDialog</name>
    <message>
        <source>Select the Folder:</source>
        <translation>Ordner wählen:</translation>
    </message>
    <message>
        <source>Cannot add the folder "%1": its path holds a line break</source>
        <translation>Der Ordner „%1“ kann nicht aufgenommen werden: sein Pfad enthält einen Zeilenumbruch</translation>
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
</context>
</TS>