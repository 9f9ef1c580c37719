<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>KVXRobot3DContainer</name>
    <message>
        <source>The robot model cannot be shown: %1</source>
        <translation>无法显示机器人模型：%1</translation>
    </message>
    <message>
        <source>The robot&apos;s motor file cannot be used, so its servos are unknown: %1</source>
        <translation>机器人的电机文件无法使用，舵机未知：%1</translation>
    </message>
</context>
<context>
    <name>KVXRobot3DControl</name>
    <message>
        <source>3D View</source>
        <translation>3D 视图</translation>
    </message>
</context>
<context>
    <name>KVXRobot3DControlWidget</name>
    <message>
        <source>ID:</source>
        <translation>ID：</translation>
    </message>
    <message>
        <source>Hand readback</source>
        <translation>手部回读</translation>
    </message>
    <message>
        <source>All readback</source>
        <translation>全部回读</translation>
    </message>
    <message>
        <source>Leg readback</source>
        <translation>腿部回读</translation>
    </message>
    <message>
        <source>Reset all servos</source>
        <translation>复位所有舵机</translation>
    </message>
    <message>
        <source>Power off the servos</source>
        <translation>舵机断电</translation>
    </message>
    <message>
        <source>Decrease the angle</source>
        <translation>减小角度</translation>
    </message>
    <message>
        <source>Increase the angle</source>
        <translation>增大角度</translation>
    </message>
</context>
<context>
    <name>KVXRobot3DWidget</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>OpenGL Version is lower than v1.5!,Please Update OpenGL Drive</source>
        <translation>OpenGL 版本低于 1.5！请更新 OpenGL 驱动</translation>
    </message>
    <message>
        <source>the motor file %1 lists no motors</source>
        <translation>电机文件 %1 中没有电机</translation>
    </message>
</context>
</TS>
