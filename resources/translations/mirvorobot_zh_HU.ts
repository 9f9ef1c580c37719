<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>DialogAbout</name>
    <message>
        <source>ABout MirvoRobot</source>
        <translation>A MirvoRobot névjegye</translation>
    </message>
    <message>
        <source>icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>appname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copyright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
</context>
<context>
    <name>MainWindowWidget</name>
    <message>
        <source>userinfo</source>
        <translation>felhasználói adatok</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>kijelentkezés</translation>
    </message>
    <message>
        <source>login or reg</source>
        <translation>belépés vagy regisztráció</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Figyelem</translation>
    </message>
    <message>
        <source>Robot type has changed, do you want to manual modify the invalid action angles ?</source>
        <translation>A robot típusa megváltozott. Kézzel javítja az érvénytelen szögeket?</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Megnyitás</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Mentés másként</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Visszavonás</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Újra</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Kezdőlap</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Mozgások</translation>
    </message>
    <message>
        <source>My Favorites</source>
        <translation>Kedvenceim</translation>
    </message>
    <message>
        <source>My Uploads</source>
        <translation>Feltöltéseim</translation>
    </message>
    <message>
        <source>Upload Action</source>
        <translation>Mozgás feltöltése</translation>
    </message>
    <message>
        <source>Action Library</source>
        <translation>Mozgáskönyvtár</translation>
    </message>
    <message>
        <source>Syncing</source>
        <translation>Szinkronizálás</translation>
    </message>
    <message>
        <source>Action File</source>
        <translation>Mozgásfájl</translation>
    </message>
    <message>
        <source>Save the file failed</source>
        <translation>A fájl mentése nem sikerült</translation>
    </message>
    <message>
        <source>Failed to detected the TF card of robot</source>
        <translation>A robot TF-kártyája nem található</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>névtelen</translation>
    </message>
    <message>
        <source>The project has been modified, would you like to save it?</source>
        <translation>A projekt megváltozott. Menti?</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>File</source>
        <translation>Fájl</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Új</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Megnyitás</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Mentés másként</translation>
    </message>
    <message>
        <source>Export HTS</source>
        <translation>HTS exportálása</translation>
    </message>
    <message>
        <source>Export XML</source>
        <translation>XML exportálása</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Beállítás</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Súgó</translation>
    </message>
    <message>
        <source>Document(&amp;D)</source>
        <translation>Dokumentáció(&amp;D)</translation>
    </message>
    <message>
        <source>Robot Fireware Version</source>
        <translation>Robot firmware verziója</translation>
    </message>
    <message>
        <source>Robot Soft Version</source>
        <translation>Robot szoftver verziója</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Névjegy</translation>
    </message>
    <message>
        <source>Video Tutorial</source>
        <translation>Videós útmutató</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Action Library</source>
        <translation>Mozgáskönyvtár</translation>
    </message>
    <message>
        <source>Syncing</source>
        <translation>Szinkronizálás</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Üdvözöljük</translation>
    </message>
    <message>
        <source>Login/Register</source>
        <translation>Belépés/Regisztráció</translation>
    </message>
</context>
<context>
    <name>dialogsetting</name>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>Robot type</source>
        <translation>Robot típusa</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Párbeszéd</translation>
    </message>
    <message>
        <source>Conform</source>
        <translation>Rendben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Beállítások</translation>
    </message>
</context>
<context>
    <name>languagesettingwidget</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angol</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Kínai</translation>
    </message>
    <message>
        <source>Hungary</source>
        <translation>Magyar</translation>
    </message>
</context>
<context>
    <name>robotTypeSettingWdg</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Robot K7/K8</source>
        <translation>K7/K8 robot</translation>
    </message>
    <message>
        <source>Robot K9</source>
        <translation>K9 robot</translation>
    </message>
</context>
</TS>
