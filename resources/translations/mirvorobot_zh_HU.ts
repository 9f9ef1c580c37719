<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>ActionDetailWidget</name>
    <message>
        <source>No description.</source>
        <translation>Nincs leírás.</translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>Méret: %1</translation>
    </message>
    <message>
        <source>Length: %1 s</source>
        <translation>Hossz: %1 mp</translation>
    </message>
    <message>
        <source>Add to favourites</source>
        <translation>Kedvencekhez</translation>
    </message>
    <message>
        <source>More like this</source>
        <translation>Több hasonló</translation>
    </message>
</context>
<context>
    <name>ActionFileContainer</name>
    <message>
        <source>The time layer record has %1 bytes instead of 4 or at least 8.</source>
        <translation>Az időréteg rekordja %1 bájtos, 4 vagy legalább 8 helyett.</translation>
    </message>
    <message>
        <source>The time layer holds a negative length (%1).</source>
        <translation>Az időréteg hossza negatív (%1).</translation>
    </message>
    <message>
        <source>The time scale %1 lies outside %2..%3 ms per tick.</source>
        <translation>A(z) %1 időlépték kívül esik a %2..%3 ms/egység tartományon.</translation>
    </message>
    <message>
        <source>The cell count %1 lies outside 0..%2.</source>
        <translation>A(z) %1 cellaszám kívül esik a 0..%2 tartományon.</translation>
    </message>
    <message>
        <source>The project file is shorter than its %1-byte header.</source>
        <translation>A projektfájl rövidebb %1 bájtos fejlécénél.</translation>
    </message>
    <message>
        <source>The project file&apos;s length field (%1) differs from its size (%2).</source>
        <translation>A projektfájl hosszmezője (%1) eltér a méretétől (%2).</translation>
    </message>
    <message>
        <source>The file is not a project (no &quot;kvx-mirvo&quot; mark).</source>
        <translation>A fájl nem projekt (nincs „kvx-mirvo” jelölés).</translation>
    </message>
    <message>
        <source>The project version %1 is not supported (expected %2).</source>
        <translation>A(z) %1 projektverzió nem támogatott (várt: %2).</translation>
    </message>
    <message>
        <source>Layer record %1 of %2 is cut off.</source>
        <translation>A(z) %1./%2 rétegrekord csonka.</translation>
    </message>
    <message>
        <source>Layer record %1 of %2 runs past the end of the file.</source>
        <translation>A(z) %1./%2 rétegrekord túlnyúlik a fájl végén.</translation>
    </message>
    <message>
        <source>Layer record %1 of %2 is too large.</source>
        <translation>A(z) %1./%2 rétegrekord túl nagy.</translation>
    </message>
    <message>
        <source>motion</source>
        <translation>mozgás</translation>
    </message>
    <message>
        <source>music</source>
        <translation>zene</translation>
    </message>
    <message>
        <source>The %1 layer is damaged: %2</source>
        <translation>A(z) %1 réteg sérült: %2</translation>
    </message>
    <message>
        <source>The action is too long for its time scale (%1 ms per tick).</source>
        <translation>A mozgás túl hosszú az időléptékéhez (%1 ms/egység).</translation>
    </message>
</context>
<context>
    <name>ActionLibWidget</name>
    <message>
        <source>Downloaded actions</source>
        <translation>Letöltött mozgások</translation>
    </message>
    <message>
        <source>No actions downloaded yet. Actions you download from the library appear here.</source>
        <translation>Még nincs letöltött mozgás. A könyvtárból letöltött mozgások itt jelennek meg.</translation>
    </message>
    <message>
        <source>All lists</source>
        <translation>Minden lista</translation>
    </message>
</context>
<context>
    <name>ActionListsPage</name>
    <message>
        <source>No actions downloaded yet.</source>
        <translation>Még nincs letöltött mozgás.</translation>
    </message>
</context>
<context>
    <name>ActionPageForm</name>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Több</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Részletek</translation>
    </message>
</context>
<context>
    <name>ActionRecommendPage</name>
    <message>
        <source>Recommended actions</source>
        <translation>Ajánlott mozgások</translation>
    </message>
    <message>
        <source>This recommendation holds no actions.</source>
        <translation>Ez az ajánlás nem tartalmaz mozgást.</translation>
    </message>
</context>
<context>
    <name>AtomicSave</name>
    <message>
        <source>Cannot create the folder %1: %2</source>
        <translation>A(z) %1 mappa nem hozható létre: %2</translation>
    </message>
    <message>
        <source>Nothing to write.</source>
        <translation>Nincs mit kiírni.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>A(z) %1 nem olvasható: %2</translation>
    </message>
</context>
<context>
    <name>BusinessPromoteWidget</name>
    <message>
        <source>Promotion</source>
        <translation>Ajánló</translation>
    </message>
    <message>
        <source>No actions have been entered yet.</source>
        <translation>Még nincs megadott mozgás.</translation>
    </message>
    <message>
        <source>Upload Action</source>
        <translation>Mozgás feltöltése</translation>
    </message>
</context>
<context>
    <name>CActionFileParser</name>
    <message>
        <source>The file is too short to be an action file.</source>
        <translation>A fájl túl rövid ahhoz, hogy mozgásfájl legyen.</translation>
    </message>
    <message>
        <source>The file is not an action file.</source>
        <translation>A fájl nem mozgásfájl.</translation>
    </message>
    <message>
        <source>The file&apos;s length field does not match its size; the file is damaged.</source>
        <translation>A fájl hosszmezője nem egyezik a méretével; a fájl sérült.</translation>
    </message>
    <message>
        <source>A layer record runs past the end of the file.</source>
        <translation>Egy rétegrekord túlnyúlik a fájl végén.</translation>
    </message>
    <message>
        <source>A layer runs past the end of the file.</source>
        <translation>Egy réteg túlnyúlik a fájl végén.</translation>
    </message>
    <message>
        <source>The motion layer is damaged (its length field is wrong).</source>
        <translation>A mozgásréteg sérült (hibás a hosszmezője).</translation>
    </message>
    <message>
        <source>An action group runs past the end of the motion layer.</source>
        <translation>Egy mozgáscsoport túlnyúlik a mozgásréteg végén.</translation>
    </message>
    <message>
        <source>An action group is damaged (its length field is wrong).</source>
        <translation>Egy mozgáscsoport sérült (hibás a hosszmezője).</translation>
    </message>
    <message>
        <source>An action group is shorter than its fixed fields.</source>
        <translation>Egy mozgáscsoport rövidebb a rögzített mezőinél.</translation>
    </message>
    <message>
        <source>A frame runs past the end of its action group.</source>
        <translation>Egy képkocka túlnyúlik a mozgáscsoportja végén.</translation>
    </message>
    <message>
        <source>A frame has an invalid time.</source>
        <translation>Egy képkocka ideje érvénytelen.</translation>
    </message>
    <message>
        <source>A frame is damaged (its length field is wrong).</source>
        <translation>Egy képkocka sérült (hibás a hosszmezője).</translation>
    </message>
    <message>
        <source>A frame is shorter than its fixed fields.</source>
        <translation>Egy képkocka rövidebb a rögzített mezőinél.</translation>
    </message>
    <message>
        <source>A frame&apos;s servo data runs past the end of the frame.</source>
        <translation>Egy képkocka szervóadatai túlnyúlnak a képkocka végén.</translation>
    </message>
    <message>
        <source>A frame&apos;s servo data is damaged (its length field is wrong).</source>
        <translation>Egy képkocka szervóadatai sérültek (hibás a hosszmező).</translation>
    </message>
</context>
<context>
    <name>CDialogContainer</name>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
</context>
<context>
    <name>CFilesSaveAsUI</name>
    <message>
        <source>Save File</source>
        <translation>Fájl mentése</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Fájlnév</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>Fájl helye</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Tallózás</translation>
    </message>
    <message>
        <source>Save and upload</source>
        <translation>Mentés és feltöltés</translation>
    </message>
    <message>
        <source>Save to local</source>
        <translation>Mentés helyben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Uploading to server can synchronize to &lt;My creations&gt; of App</source>
        <translation>A feltöltött mű megjelenik az app &lt;Alkotásaim&gt; részében</translation>
    </message>
    <message>
        <source>File name is empty</source>
        <translation>Üres a fájlnév</translation>
    </message>
    <message>
        <source>File path is empty</source>
        <translation>Üres a fájl helye</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>A fájl már létezik</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt mentése</translation>
    </message>
    <message>
        <source>Save the file failed</source>
        <translation>A fájl mentése nem sikerült</translation>
    </message>
    <message>
        <source>Action info is empty</source>
        <translation>Üres a mozgás leírása</translation>
    </message>
    <message>
        <source>Saved for upload</source>
        <translation>Mentve feltöltésre</translation>
    </message>
    <message>
        <source>File upload failed</source>
        <translation>A feltöltés nem sikerült</translation>
    </message>
    <message>
        <source>There is no project to upload.</source>
        <translation>Nincs feltölthető projekt.</translation>
    </message>
    <message>
        <source>The robot frame file %1 cannot be written: %2</source>
        <translation>A(z) %1 robotképkocka-fájl nem írható: %2</translation>
    </message>
    <message>
        <source>%1 cannot be copied for the upload: %2</source>
        <translation>A(z) %1 nem másolható a feltöltéshez: %2</translation>
    </message>
    <message>
        <source>There is no file to upload.</source>
        <translation>Nincs feltölthető fájl.</translation>
    </message>
    <message>
        <source>The upload service is not available.</source>
        <translation>A feltöltési szolgáltatás nem érhető el.</translation>
    </message>
    <message>
        <source>The upload archive %1 cannot be written.</source>
        <translation>A(z) %1 feltöltési archívum nem írható.</translation>
    </message>
    <message>
        <source>The upload service did not take the upload.</source>
        <translation>A feltöltési szolgáltatás nem fogadta a feltöltést.</translation>
    </message>
    <message>
        <source>The upload did not finish within %1 seconds.</source>
        <translation>A feltöltés nem fejeződött be %1 másodpercen belül.</translation>
    </message>
</context>
<context>
    <name>CMyMirvo</name>
    <message>
        <source>My Mirvo</source>
        <translation>Saját Mirvo</translation>
    </message>
    <message>
        <source>Firmware Information</source>
        <translation>Firmware adatai</translation>
    </message>
    <message>
        <source>Robot:</source>
        <translation>Robot:</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>Jelenlegi verzió:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Ismeretlen</translation>
    </message>
    <message>
        <source>Latest Version:</source>
        <translation>Legújabb verzió:</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Frissítés</translation>
    </message>
    <message>
        <source>Action Manager</source>
        <translation>Mozgáskezelő</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Total action count</source>
        <translation>Mozgások száma</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
    <message>
        <source>Delete this action from the robot</source>
        <translation>A mozgás törlése a robotról</translation>
    </message>
    <message>
        <source>Select all actions</source>
        <translation>Minden mozgás kijelölése</translation>
    </message>
    <message>
        <source>Update the robot&apos;s firmware</source>
        <translation>A robot firmware-ének frissítése</translation>
    </message>
    <message>
        <source>Action Name</source>
        <translation>Mozgás neve</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>Művelet</translation>
    </message>
    <message>
        <source>Total action count </source>
        <translation>Mozgások száma </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Get robot action list failed!</source>
        <translation>A robot mozgáslistája nem kérhető le!</translation>
    </message>
    <message>
        <source>Delete action failed. Action not exist!</source>
        <translation>A törlés nem sikerült: nincs ilyen mozgás!</translation>
    </message>
    <message>
        <source>Delete action  failed!</source>
        <translation>A mozgás törlése nem sikerült!</translation>
    </message>
    <message>
        <source>Delete action failed. Action is playing!</source>
        <translation>A törlés nem sikerült: a mozgás fut!</translation>
    </message>
    <message>
        <source>Delete action timeout!</source>
        <translation>A mozgás törlése túllépte az időt!</translation>
    </message>
</context>
<context>
    <name>COptionsMotionWidget</name>
    <message>
        <source>runTime(ms)</source>
        <translation>Futásidő (ms)</translation>
    </message>
    <message>
        <source>TotalTime(ms)</source>
        <translation>Teljes idő (ms)</translation>
    </message>
    <message>
        <source>Average All Time can&apos;t less than 200 ms!</source>
        <translation>Az átlagos teljes idő legalább 200 ms!</translation>
    </message>
    <message>
        <source>Average Run Time can&apos;t less than 200 ms!</source>
        <translation>Az átlagos futásidő legalább 200 ms!</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Másolás</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Beillesztés</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Modify group name</source>
        <translation>Csoport átnevezése</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Egyesítés</translation>
    </message>
    <message>
        <source>Action Groups</source>
        <translation>Csoportok</translation>
    </message>
    <message>
        <source>Action Blocks</source>
        <translation>Képkockák</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Beszúrás</translation>
    </message>
    <message>
        <source>InsertSplit</source>
        <translation>Osztott beszúrás</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Módosítás</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hozzáadás</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lejátszás</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Szünet</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Leállítás</translation>
    </message>
    <message>
        <source>Angles of this servo lie between 0 and %1: the value was put back.</source>
        <translation>A szervó szöge 0 és %1 között lehet: az érték visszaállt.</translation>
    </message>
    <message>
        <source>Frame times lie between %1 and %2 ms: the value was put back.</source>
        <translation>A képkocka ideje %1 és %2 ms között lehet: az érték visszaállt.</translation>
    </message>
</context>
<context>
    <name>CRobotControlWidget</name>
    <message>
        <source>Connect Robot</source>
        <translation>Robot csatlakoztatása</translation>
    </message>
    <message>
        <source>Disconnect Robot</source>
        <translation>Robot leválasztása</translation>
    </message>
    <message>
        <source>Reset Robot</source>
        <translation>Robot alaphelyzetbe</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Kikapcsolás</translation>
    </message>
    <message>
        <source>Robot WIFI</source>
        <translation>Robot Wi-Fi</translation>
    </message>
    <message>
        <source>Robot information</source>
        <translation>Robot adatai</translation>
    </message>
    <message>
        <source>Mirvo will loosen up after power off. Please hold it carefully!</source>
        <translation>Kikapcsolás után a Mirvo elernyed. Tartsa meg óvatosan!</translation>
    </message>
</context>
<context>
    <name>CTabScriptConverter</name>
    <message>
        <source>No place for the converted action.</source>
        <translation>Nincs hely az átalakított mozgásnak.</translation>
    </message>
    <message>
        <source>The robot&apos;s motor file is missing or unreadable, so the script&apos;s servo angles cannot be assigned.</source>
        <translation>A robot motorfájlja hiányzik vagy olvashatatlan, így a szkript szervószögei nem rendelhetők hozzá.</translation>
    </message>
    <message>
        <source>The script file cannot be opened.</source>
        <translation>A szkriptfájl nem nyitható meg.</translation>
    </message>
    <message>
        <source>The script holds more than 65535 steps once its calls are expanded.</source>
        <translation>A hívások kifejtése után a szkript több mint 65535 lépés.</translation>
    </message>
    <message>
        <source>The script makes too many calls once they are expanded.</source>
        <translation>A kifejtett szkript túl sok hívást tartalmaz.</translation>
    </message>
    <message>
        <source>The function &quot;%1&quot; calls itself before its first MOVE line.</source>
        <translation>A(z) „%1” függvény az első MOVE sora előtt önmagát hívja.</translation>
    </message>
    <message>
        <source>Line %1 of the script has a negative time.</source>
        <translation>A szkript %1. sorában negatív az idő.</translation>
    </message>
    <message>
        <source>The converted action would be too large.</source>
        <translation>Az átalakított mozgás túl nagy lenne.</translation>
    </message>
    <message>
        <source>A frame has an invalid time.</source>
        <translation>Egy képkocka ideje érvénytelen.</translation>
    </message>
    <message>
        <source>The script&apos;s total time is too long.</source>
        <translation>A szkript teljes ideje túl hosszú.</translation>
    </message>
</context>
<context>
    <name>CTemplateActTreeWdg</name>
    <message>
        <source>data</source>
        <translation>adat</translation>
    </message>
    <message>
        <source>invalid file</source>
        <translation>érvénytelen fájl</translation>
    </message>
</context>
<context>
    <name>CUILayerCommonImpl</name>
    <message>
        <source>the name of the bolck can&apos;t be empty!</source>
        <translation>A blokk neve nem lehet üres!</translation>
    </message>
    <message>
        <source>The name of the block cant not be empty!</source>
        <translation>A blokk neve nem lehet üres!</translation>
    </message>
    <message>
        <source>Can&apos;t name the new block as motion.abc!</source>
        <translation>Az új blokk neve nem lehet motion.abc!</translation>
    </message>
    <message>
        <source>The specified block name is existed!</source>
        <translation>Ilyen nevű blokk már létezik!</translation>
    </message>
</context>
<context>
    <name>CUILayerManager</name>
    <message>
        <source>The project data is not valid.</source>
        <translation>A projekt adatai érvénytelenek.</translation>
    </message>
</context>
<context>
    <name>CUIMainLayerLayout</name>
    <message>
        <source>untitled</source>
        <translation>névtelen</translation>
    </message>
</context>
<context>
    <name>CWifiInfoWidget</name>
    <message>
        <source>WIFI</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Csatlakozás</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Keresés</translation>
    </message>
    <message>
        <source>Wifi Name</source>
        <translation>Hálózat neve</translation>
    </message>
    <message>
        <source>Encryption Key</source>
        <translation>Titkosítás</translation>
    </message>
    <message>
        <source>Signal Level</source>
        <translation>Jelerősség</translation>
    </message>
    <message>
        <source>Let the robot look for wireless networks</source>
        <translation>A robot keressen vezeték nélküli hálózatot</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>Scan wifi failed!</source>
        <translation>A Wi-Fi keresése nem sikerült!</translation>
    </message>
    <message>
        <source>Connect WiFi</source>
        <translation>Wi-Fi csatlakozás</translation>
    </message>
    <message>
        <source>Please input the password</source>
        <translation>Adja meg a jelszót</translation>
    </message>
    <message>
        <source>successfully</source>
        <translation>sikerült</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>nem sikerült</translation>
    </message>
</context>
<context>
    <name>CardSyncPanel</name>
    <message>
        <source>Sync actions to the robot</source>
        <translation>Mozgások szinkronizálása a robotra</translation>
    </message>
    <message>
        <source>Storage card found</source>
        <translation>Tárolókártya megtalálva</translation>
    </message>
    <message>
        <source>No storage card detected</source>
        <translation>Nincs tárolókártya</translation>
    </message>
    <message>
        <source>Robot connected</source>
        <translation>Robot csatlakoztatva</translation>
    </message>
    <message>
        <source>Robot not connected</source>
        <translation>Nincs robot csatlakoztatva</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Leválasztás</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Csatlakozás</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>ABout MirvoRobot</source>
        <translation>A MirvoRobot névjegye</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>ikon</translation>
    </message>
    <message>
        <source>appname</source>
        <translation>programnév</translation>
    </message>
    <message>
        <source>version</source>
        <translation>verzió</translation>
    </message>
    <message>
        <source>company</source>
        <translation>cég</translation>
    </message>
    <message>
        <source>copyright</source>
        <translation>szerzői jog</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
</context>
<context>
    <name>DialogBlockDescription</name>
    <message>
        <source>DefaultName</source>
        <translation>Alapnév</translation>
    </message>
    <message>
        <source>Modify the description</source>
        <translation>Leírás módosítása</translation>
    </message>
    <message>
        <source>StartTime</source>
        <translation>Kezdés</translation>
    </message>
    <message>
        <source>EndTime</source>
        <translation>Vége</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Leírás</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DialogCommandBox</name>
    <message>
        <source>Instruction</source>
        <translation>Utasítás</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save Action Template</source>
        <translation>Mozgássablon mentése</translation>
    </message>
</context>
<context>
    <name>DownloadWidget</name>
    <message>
        <source>Downloads</source>
        <translation>Letöltések</translation>
    </message>
    <message>
        <source>Downloaded actions</source>
        <translation>Letöltött mozgások</translation>
    </message>
    <message>
        <source>Copy to Robot</source>
        <translation>Másolás a robotra</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
    <message>
        <source>(on the robot&apos;s list)</source>
        <translation>(a robot listáján)</translation>
    </message>
    <message>
        <source>No actions downloaded yet.</source>
        <translation>Még nincs letöltött mozgás.</translation>
    </message>
    <message>
        <source>Connect the robot to copy actions to it.</source>
        <translation>Mozgások másolásához csatlakoztassa a robotot.</translation>
    </message>
    <message>
        <source>The robot has no storage card.</source>
        <translation>A robotban nincs tárolókártya.</translation>
    </message>
</context>
<context>
    <name>FavoritesPage</name>
    <message>
        <source>My Favorites</source>
        <translation>Kedvenceim</translation>
    </message>
    <message>
        <source>No favourites yet. Open an action and choose &quot;Add to favourites&quot;.</source>
        <translation>Még nincs kedvenc. Nyisson meg egy mozgást, és válassza a „Kedvencekhez” gombot.</translation>
    </message>
</context>
<context>
    <name>FrameCopyFormat</name>
    <message>
        <source>The frame copy is cut off.</source>
        <translation>A másolt képkockák csonkák.</translation>
    </message>
    <message>
        <source>The frame copy has a negative count.</source>
        <translation>A másolt képkockák száma negatív.</translation>
    </message>
    <message>
        <source>The cell copy marker is followed by stray bytes.</source>
        <translation>A cellamásolat jelölése után fölös bájtok állnak.</translation>
    </message>
    <message>
        <source>Frame record %1 of %2 is missing.</source>
        <translation>Hiányzik a(z) %1./%2 képkockarekord.</translation>
    </message>
    <message>
        <source>Frame record %1 of %2 runs past the end.</source>
        <translation>A(z) %1./%2 képkockarekord túlnyúlik a végén.</translation>
    </message>
    <message>
        <source>The frame copy holds bytes after its %1 records.</source>
        <translation>A másolt képkockák %1 rekordja után fölös bájtok állnak.</translation>
    </message>
</context>
<context>
    <name>GroupCopyFormat</name>
    <message>
        <source>Nothing was copied.</source>
        <translation>Nincs semmi kimásolva.</translation>
    </message>
    <message>
        <source>The copy was made in another layer.</source>
        <translation>A másolat egy másik rétegből való.</translation>
    </message>
</context>
<context>
    <name>HtsExport</name>
    <message>
        <source>No place for the robot frame data.</source>
        <translation>Nincs hely a robot képkockaadatainak.</translation>
    </message>
    <message>
        <source>There is no action to export.</source>
        <translation>Nincs exportálható mozgás.</translation>
    </message>
    <message>
        <source>The action has no frames to export.</source>
        <translation>A mozgásban nincs exportálható képkocka.</translation>
    </message>
    <message>
        <source>The action has %1 frames; a robot frame file holds at most %2.</source>
        <translation>A mozgás %1 képkockás; a robot képkockafájlja legfeljebb %2-t tárol.</translation>
    </message>
    <message>
        <source>The action lasts longer than a robot frame file can hold.</source>
        <translation>A mozgás hosszabb, mint amit a robot képkockafájlja tárolhat.</translation>
    </message>
    <message>
        <source>No frame data.</source>
        <translation>Nincs képkockaadat.</translation>
    </message>
    <message>
        <source>Frame %1 has a negative time.</source>
        <translation>A(z) %1. képkocka ideje negatív.</translation>
    </message>
    <message>
        <source>Frame %1 runs %2 ms; a robot frame takes at most %3 ms.</source>
        <translation>A(z) %1. képkocka %2 ms; egy robotképkocka legfeljebb %3 ms.</translation>
    </message>
    <message>
        <source>Frame %1 lasts %2 ms, longer than a robot frame can hold.</source>
        <translation>A(z) %1. képkocka %2 ms, hosszabb, mint egy robotképkocka.</translation>
    </message>
    <message>
        <source>There is no robot frame data to export.</source>
        <translation>Nincs exportálható robotképkocka-adat.</translation>
    </message>
    <message>
        <source>No file name was given for the XML export.</source>
        <translation>Nincs fájlnév az XML exportáláshoz.</translation>
    </message>
    <message>
        <source>The robot frame data is damaged.</source>
        <translation>A robot képkockaadatai sérültek.</translation>
    </message>
    <message>
        <source>The XML file cannot be written.</source>
        <translation>Az XML-fájl nem írható.</translation>
    </message>
    <message>
        <source>Group %1 &quot;%2&quot;, frame %3:</source>
        <translation>%1. csoport („%2”), %3. képkocka:</translation>
    </message>
    <message>
        <source>the frame has a time a robot frame cannot hold.</source>
        <translation>a képkocka ideje nem fér el egy robotképkockában.</translation>
    </message>
    <message>
        <source>the run time is %1 ms; a robot frame file holds run times below %2 ms.</source>
        <translation>a futási idő %1 ms; a robot képkockafájlja csak %2 ms alatti futási időt tárol.</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Ez mappa, nem fájl.</translation>
    </message>
    <message>
        <source>It is a pipe (FIFO), not a regular file.</source>
        <translation>Ez cső (FIFO), nem közönséges fájl.</translation>
    </message>
    <message>
        <source>It is a socket, not a regular file.</source>
        <translation>Ez foglalat (socket), nem közönséges fájl.</translation>
    </message>
    <message>
        <source>It is a device, not a regular file.</source>
        <translation>Ez eszköz, nem közönséges fájl.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Ez nem közönséges fájl.</translation>
    </message>
    <message>
        <source>No file name was given.</source>
        <translation>Nincs megadva fájlnév.</translation>
    </message>
    <message>
        <source>The file is too large (%1 bytes; at most %2 are read).</source>
        <translation>A fájl túl nagy (%1 bájt; legfeljebb %2 olvasható).</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>A fájl olvasás közben megváltozott.</translation>
    </message>
</context>
<context>
    <name>KVXTreeWidget</name>
    <message>
        <source>Template File</source>
        <translation>Sablonfájl</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Fájl megnyitása</translation>
    </message>
    <message>
        <source>The file %1 is not a valid template file and was not added.</source>
        <translation>A(z) %1 fájl nem érvényes sablon, nem került be.</translation>
    </message>
    <message>
        <source>The template file could not be copied to %1.</source>
        <translation>A sablonfájl nem másolható ide: %1.</translation>
    </message>
    <message>
        <source>The template %1 could not be deleted.</source>
        <translation>A(z) %1 sablon nem törölhető.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hozzáadás</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Failed to find any matched template file.</source>
        <translation>Nincs egyező sablonfájl.</translation>
    </message>
    <message>
        <source>模板</source>
        <translation>Sablon</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Sablon</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Keresés</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Fájl hozzáadása</translation>
    </message>
    <message>
        <source>Add Motion</source>
        <translation>Mozgás hozzáadása</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>Fájl törlése</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Rendszer</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Saját</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
</context>
<context>
    <name>KVXUpdateAdministrator</name>
    <message>
        <source>No update service is configured on this platform.</source>
        <translation>Ezen a platformon nincs frissítési szolgáltatás.</translation>
    </message>
    <message>
        <source>Robot Firmware Version</source>
        <translation>Robot firmware-verziója</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
    <message>
        <source>Robot:</source>
        <translation>Robot:</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>Jelenlegi verzió:</translation>
    </message>
    <message>
        <source>Latest Version:</source>
        <translation>Legújabb verzió:</translation>
    </message>
    <message>
        <source>No robot is connected.</source>
        <translation>Nincs csatlakoztatott robot.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Ismeretlen</translation>
    </message>
</context>
<context>
    <name>MP3Widget</name>
    <message>
        <source>Zoom out: more time per cell</source>
        <translation>Kicsinyítés: több idő cellánként</translation>
    </message>
    <message>
        <source>Zoom in: less time per cell</source>
        <translation>Nagyítás: kevesebb idő cellánként</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Módosítás</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Beszúrás</translation>
    </message>
    <message>
        <source>Split Insert</source>
        <translation>Osztott beszúrás</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Másolás</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Beillesztés</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Add New Frame to Previous Block</source>
        <translation>Új képkocka az előző blokkba</translation>
    </message>
    <message>
        <source>Create New Frame in New Block</source>
        <translation>Új képkocka új blokkban</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>óra</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>perc</translation>
    </message>
    <message>
        <source>second</source>
        <translation>mp</translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>The music cannot be copied to %1: %2</source>
        <translation>A zene nem másolható ide: %1: %2</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>Music</source>
        <translation>Zene</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hozzáadás</translation>
    </message>
    <message>
        <source>Delete Music</source>
        <translation>Zene törlése</translation>
    </message>
    <message>
        <source>Play the music</source>
        <translation>Zene lejátszása</translation>
    </message>
    <message>
        <source>Pause the music</source>
        <translation>Zene szüneteltetése</translation>
    </message>
    <message>
        <source>Stop the music</source>
        <translation>Zene leállítása</translation>
    </message>
    <message>
        <source>Play the motion</source>
        <translation>Mozgás lejátszása</translation>
    </message>
    <message>
        <source>Pause the motion</source>
        <translation>Mozgás szüneteltetése</translation>
    </message>
    <message>
        <source>Stop the motion</source>
        <translation>Mozgás leállítása</translation>
    </message>
    <message>
        <source>Music File</source>
        <translation>Zenefájl</translation>
    </message>
    <message>
        <source>Choose a music file</source>
        <translation>Válasszon zenefájlt</translation>
    </message>
    <message>
        <source>Add music</source>
        <translation>Zene hozzáadása</translation>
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
        <translation>Szinkron</translation>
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
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Export Hts</source>
        <translation>HTS exportálása</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 már létezik.
Lecseréli?</translation>
    </message>
    <message>
        <source>create file failed.</source>
        <translation>A fájl létrehozása nem sikerült.</translation>
    </message>
    <message>
        <source>create hts file failed.</source>
        <translation>A HTS-fájl létrehozása nem sikerült.</translation>
    </message>
    <message>
        <source>Save New Format Project</source>
        <translation>Mentés új formátumú projektként</translation>
    </message>
    <message>
        <source>Convert to new format or not?</source>
        <translation>Átalakítja új formátumra?</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt megnyitása</translation>
    </message>
    <message>
        <source>open file failed</source>
        <translation>A fájl megnyitása nem sikerült</translation>
    </message>
    <message>
        <source>Can&apos;t open the high version of the file</source>
        <translation>Újabb verziójú fájl nem nyitható meg</translation>
    </message>
    <message>
        <source>Convert format failed</source>
        <translation>Az átalakítás nem sikerült</translation>
    </message>
    <message>
        <source>Convert format write file failed</source>
        <translation>Az átalakított fájl írása nem sikerült</translation>
    </message>
    <message>
        <source>Found music file exist, Open it?</source>
        <translation>Zenefájl található. Megnyitja?</translation>
    </message>
    <message>
        <source>Music File</source>
        <translation>Zenefájl</translation>
    </message>
    <message>
        <source>Choose a music file</source>
        <translation>Válasszon zenefájlt</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Letöltések</translation>
    </message>
    <message>
        <source>The project was opened without its music: %1 cannot be copied to %2: %3</source>
        <translation>A projekt zene nélkül nyílt meg: a(z) %1 nem másolható ide: %2: %3</translation>
    </message>
</context>
<context>
    <name>MotorFileReader</name>
    <message>
        <source>the motor file is too large (%1 bytes; at most %2)</source>
        <translation>a motorfájl túl nagy (%1 bájt; legfeljebb %2)</translation>
    </message>
    <message>
        <source>the motor file is nested more than %1 levels deep</source>
        <translation>a motorfájl több mint %1 szint mélyen ágyazott</translation>
    </message>
    <message>
        <source>the motor file is not valid XML (line %1, column %2: %3)</source>
        <translation>a motorfájl nem érvényes XML (%1. sor, %2. oszlop: %3)</translation>
    </message>
    <message>
        <source>the motor file has no root element</source>
        <translation>a motorfájlnak nincs gyökéreleme</translation>
    </message>
    <message>
        <source>cannot read the motor file %1: %2</source>
        <translation>a(z) %1 motorfájl nem olvasható: %2</translation>
    </message>
</context>
<context>
    <name>MyUploadPage</name>
    <message>
        <source>My Uploads</source>
        <translation>Feltöltéseim</translation>
    </message>
    <message>
        <source>No uploads yet. Use &quot;Upload Action&quot; to share an action.</source>
        <translation>Még nincs feltöltés. Mozgás megosztása: „Mozgás feltöltése”.</translation>
    </message>
</context>
<context>
    <name>PromotePopUp</name>
    <message>
        <source>Promotion</source>
        <translation>Ajánló</translation>
    </message>
    <message>
        <source>Open the promotion</source>
        <translation>Ajánló megnyitása</translation>
    </message>
    <message>
        <source>Open the Action Library</source>
        <translation>Mozgáskönyvtár megnyitása</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Copy</source>
        <translation>Másolás</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Kivágás</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Beszúrás</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Beillesztés</translation>
    </message>
    <message>
        <source>Mark Frame</source>
        <translation>Képkocka jelölése</translation>
    </message>
    <message>
        <source>Mark Group</source>
        <translation>Csoport jelölése</translation>
    </message>
    <message>
        <source>Save to Template</source>
        <translation>Mentés sablonként</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Átnevezés</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>Szimuláció</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Merge Group</source>
        <translation>Csoportok egyesítése</translation>
    </message>
    <message>
        <source>MirvoRobotk7</source>
        <translation>MirvoRobotk7</translation>
    </message>
    <message>
        <source>The bit rate of the current music is %1kbps, the robot can not play a music whose bit rate more than 128kbps, please select another music!</source>
        <translation>A zene bitrátája %1 kbps; a robot 128 kbps fölötti zenét nem tud lejátszani. Válasszon másik zenét!</translation>
    </message>
    <message>
        <source>Recommended actions</source>
        <translation>Ajánlott mozgások</translation>
    </message>
    <message>
        <source>Latest actions</source>
        <translation>Legújabb mozgások</translation>
    </message>
    <message>
        <source>Most downloaded actions</source>
        <translation>Legtöbbet letöltött mozgások</translation>
    </message>
    <message>
        <source>Downloaded actions</source>
        <translation>Letöltött mozgások</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Mozgások</translation>
    </message>
    <message>
        <source>The online action library cannot be reached from this computer.</source>
        <translation>Az online mozgáskönyvtár nem érhető el erről a gépről.</translation>
    </message>
    <message>
        <source>frame record shorter than %1 bytes</source>
        <translation>a képkockarekord rövidebb %1 bájtnál</translation>
    </message>
    <message>
        <source>frame length field %1 differs from its record length %2</source>
        <translation>a képkocka hosszmezője (%1) eltér a rekord hosszától (%2)</translation>
    </message>
    <message>
        <source>frame %1 has an invalid time</source>
        <translation>a(z) %1. képkocka ideje érvénytelen</translation>
    </message>
    <message>
        <source>frame %1 extra data length %2 exceeds its record</source>
        <translation>a(z) %1. képkocka többletadata (%2) túllépi a rekordot</translation>
    </message>
    <message>
        <source>layer data shorter than 8 bytes</source>
        <translation>a rétegadat rövidebb 8 bájtnál</translation>
    </message>
    <message>
        <source>layer length field %1 differs from its record length %2</source>
        <translation>a réteg hosszmezője (%1) eltér a rekord hosszától (%2)</translation>
    </message>
    <message>
        <source>negative group count</source>
        <translation>negatív csoportszám</translation>
    </message>
    <message>
        <source>group record %1 of %2 is missing</source>
        <translation>hiányzik a(z) %1./%2 csoportrekord</translation>
    </message>
    <message>
        <source>group record %1 runs past the end</source>
        <translation>a(z) %1. csoportrekord túlnyúlik a végén</translation>
    </message>
    <message>
        <source>group record shorter than %1 bytes</source>
        <translation>a csoportrekord rövidebb %1 bájtnál</translation>
    </message>
    <message>
        <source>group length field %1 differs from its record length %2</source>
        <translation>a csoport hosszmezője (%1) eltér a rekord hosszától (%2)</translation>
    </message>
    <message>
        <source>group %1 has an invalid start or end time</source>
        <translation>a(z) %1. csoport kezdete vagy vége érvénytelen</translation>
    </message>
    <message>
        <source>group %1 has a negative frame count</source>
        <translation>a(z) %1. csoport képkockaszáma negatív</translation>
    </message>
    <message>
        <source>group %1: frame record %2 of %3 is missing</source>
        <translation>%1. csoport: hiányzik a(z) %2./%3 képkockarekord</translation>
    </message>
    <message>
        <source>group %1: frame record %2 runs past the end</source>
        <translation>%1. csoport: a(z) %2. képkockarekord túlnyúlik a végén</translation>
    </message>
    <message>
        <source>group %1: %2</source>
        <translation>%1. csoport: %2</translation>
    </message>
    <message>
        <source>group %1: type tag runs past the end</source>
        <translation>%1. csoport: a típusjelölés túlnyúlik a végén</translation>
    </message>
</context>
<context>
    <name>QtMediaBackend</name>
    <message>
        <source>The music cannot be played.</source>
        <translation>A zene nem játszható le.</translation>
    </message>
    <message>
        <source>The music cannot be played: %1</source>
        <translation>A zene nem játszható le: %1</translation>
    </message>
</context>
<context>
    <name>SaveProjectToLocal</name>
    <message>
        <source>The project has no data to write.</source>
        <translation>A projektben nincs írható adat.</translation>
    </message>
    <message>
        <source>The music cannot be copied to %1: %2</source>
        <translation>A zene nem másolható ide: %1: %2</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The data folder %1 (named by MIRVO_HOME) cannot be used: its name is not valid in this system&apos;s file name encoding. Rename the folder, or set MIRVO_HOME to another folder.</source>
        <translation>A(z) %1 adatmappa (a MIRVO_HOME adja meg) nem használható: a neve érvénytelen a rendszer fájlnév-kódolásában. Nevezze át a mappát, vagy állítsa a MIRVO_HOME változót egy másik mappára.</translation>
    </message>
</context>
<context>
    <name>TemplateFileFormat</name>
    <message>
        <source>The template file is shorter than its %1-byte header.</source>
        <translation>A sablonfájl rövidebb %1 bájtos fejlécénél.</translation>
    </message>
    <message>
        <source>The template file&apos;s size field (%1) differs from its size (%2).</source>
        <translation>A sablonfájl méretmezője (%1) eltér a méretétől (%2).</translation>
    </message>
    <message>
        <source>The file is not a template (no &quot;kvx-template&quot; mark).</source>
        <translation>A fájl nem sablon (nincs „kvx-template” jelölés).</translation>
    </message>
    <message>
        <source>The template&apos;s group data (%1 bytes) runs past the end of the file.</source>
        <translation>A sablon csoportadata (%1 bájt) túlnyúlik a fájl végén.</translation>
    </message>
    <message>
        <source>The template&apos;s group data is damaged: %1</source>
        <translation>A sablon csoportadata sérült: %1</translation>
    </message>
    <message>
        <source>The dropped template holds no group.</source>
        <translation>A behúzott sablonban nincs csoport.</translation>
    </message>
</context>
<context>
    <name>TemplateStore</name>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>A(z) %1 fájl nem olvasható.</translation>
    </message>
    <message>
        <source>The template name can&apos;t contain \ / : * ? &quot; &lt; &gt; |, control characters or &quot;..&quot;!</source>
        <translation>A sablon neve nem tartalmazhat \ / : * ? &quot; &lt; &gt; | jelet, vezérlőkaraktert vagy „..”-ot!</translation>
    </message>
    <message>
        <source>There is no group to save as a template.</source>
        <translation>Nincs sablonként menthető csoport.</translation>
    </message>
    <message>
        <source>The group is too large for a template.</source>
        <translation>A csoport túl nagy egy sablonhoz.</translation>
    </message>
    <message>
        <source>The template file %1 could not be written.</source>
        <translation>A(z) %1 sablonfájl nem írható.</translation>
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
        <translation>Szinkron</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Üdvözöljük</translation>
    </message>
    <message>
        <source>Login/Register</source>
        <translation>Belépés/Regisztráció</translation>
    </message>
    <message>
        <source>The online action library is not reachable from this program</source>
        <translation>Az online akciókönyvtár ebből a programból nem érhető el</translation>
    </message>
</context>
<context>
    <name>UploadAddAction</name>
    <message>
        <source>Upload Action</source>
        <translation>Mozgás feltöltése</translation>
    </message>
    <message>
        <source>Action file:</source>
        <translation>Mozgásfájl:</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Tallózás...</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Név:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Leírás:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Feltöltés</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
    <message>
        <source>Uploading</source>
        <translation>Feltöltés</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
</context>
<context>
    <name>Wave</name>
    <message>
        <source>The music file does not exist or is not a regular file.</source>
        <translation>A zenefájl nem létezik, vagy nem közönséges fájl.</translation>
    </message>
    <message>
        <source>The music file cannot be opened.</source>
        <translation>A zenefájl nem nyitható meg.</translation>
    </message>
    <message>
        <source>The file is not MP3 music, or its bit rate cannot be determined.</source>
        <translation>A fájl nem MP3 zene, vagy a bitrátája nem állapítható meg.</translation>
    </message>
    <message>
        <source>The bit rate of the music is %1 kbps; at most %2 kbps can be played.</source>
        <translation>A zene bitrátája %1 kbps; legfeljebb %2 kbps játszható le.</translation>
    </message>
    <message>
        <source>The music uses a sample format that cannot be decoded.</source>
        <translation>A zene mintaformátuma nem dekódolható.</translation>
    </message>
    <message>
        <source>The music file is damaged and cannot be decoded to its end.</source>
        <translation>A zenefájl sérült, nem dekódolható a végéig.</translation>
    </message>
    <message>
        <source>The music file is damaged and cannot be decoded to its end (%1).</source>
        <translation>A zenefájl sérült, nem dekódolható a végéig (%1).</translation>
    </message>
    <message>
        <source>Loading the music was cancelled.</source>
        <translation>A zene betöltése megszakadt.</translation>
    </message>
    <message>
        <source>the sample format changes inside the file</source>
        <translation>a mintaformátum a fájlon belül változik</translation>
    </message>
    <message>
        <source>The decoded copy of the music cannot be written to the folder %1: %2</source>
        <translation>A zene dekódolt másolata nem írható a(z) %1 mappába: %2</translation>
    </message>
    <message>
        <source>The music file is damaged at %1: the last %2 of the music cannot be decoded (times in minutes:seconds).</source>
        <translation>A zenefájl %1 pontnál sérült: a zene utolsó %2 része nem dekódolható (az idők perc:másodperc formában).</translation>
    </message>
</context>
<context>
    <name>WidgetUpload</name>
    <message>
        <source>Uploading %1</source>
        <translation>%1 feltöltése</translation>
    </message>
    <message>
        <source>%1 is waiting in the outbox for the library.</source>
        <translation>%1 a kimenő mappában várja a könyvtárba küldést.</translation>
    </message>
</context>
<context>
    <name>WidgetUploadAddAction</name>
    <message>
        <source>Choose the action to upload</source>
        <translation>Válassza ki a feltöltendő mozgást</translation>
    </message>
    <message>
        <source>Action projects (*.mvox)</source>
        <translation>Mozgásprojektek (*.mvox)</translation>
    </message>
    <message>
        <source>Please sign in before uploading.</source>
        <translation>Feltöltés előtt jelentkezzen be.</translation>
    </message>
    <message>
        <source>Please choose an action file and give it a name.</source>
        <translation>Válasszon mozgásfájlt, és adjon neki nevet.</translation>
    </message>
    <message>
        <source>The action could not be packed for upload.</source>
        <translation>A mozgás nem csomagolható feltöltésre.</translation>
    </message>
    <message>
        <source>The upload could not be started.</source>
        <translation>A feltöltés nem indítható.</translation>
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
    <message>
        <source>Englisn</source>
        <translation>Angol</translation>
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
