<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>KVXRobot3DContainer</name>
    <message>
        <source>The robot model cannot be shown: %1</source>
        <translation>A robotmodell nem jeleníthető meg: %1</translation>
    </message>
    <message>
        <source>The robot&apos;s motor file cannot be used, so its servos are unknown: %1</source>
        <translation>A robot motorfájlja nem használható, a szervók ismeretlenek: %1</translation>
    </message>
</context>
<context>
    <name>KVXRobot3DControl</name>
    <message>
        <source>3D View</source>
        <translation>3D nézet</translation>
    </message>
</context>
<context>
    <name>KVXRobot3DControlWidget</name>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Hand readback</source>
        <translation>Kéz vissza</translation>
    </message>
    <message>
        <source>All readback</source>
        <translation>Mind vissza</translation>
    </message>
    <message>
        <source>Leg readback</source>
        <translation>Láb vissza</translation>
    </message>
    <message>
        <source>Reset all servos</source>
        <translation>Minden szervó alaphelyzetbe</translation>
    </message>
    <message>
        <source>Power off the servos</source>
        <translation>Szervók kikapcsolása</translation>
    </message>
    <message>
        <source>Decrease the angle</source>
        <translation>Szög csökkentése</translation>
    </message>
    <message>
        <source>Increase the angle</source>
        <translation>Szög növelése</translation>
    </message>
</context>
<context>
    <name>KVXRobot3DWidget</name>
    <message>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <source>OpenGL Version is lower than v1.5!,Please Update OpenGL Drive</source>
        <translation>Az OpenGL verziója 1.5 alatti! Frissítse az OpenGL illesztőprogramot</translation>
    </message>
    <message>
        <source>the motor file %1 lists no motors</source>
        <translation>a(z) %1 motorfájl nem sorol fel motort</translation>
    </message>
</context>
</TS>
