<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DialogAbout</name>
    <message>
        <source>ABout MirvoRobot</source>
        <translation>关于 MirvoRobot</translation>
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
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>MainWindowWidget</name>
    <message>
        <source>userinfo</source>
        <translation>用户信息</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>login or reg</source>
        <translation>登录或注册</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Robot type has changed, do you want to manual modify the invalid action angles ?</source>
        <translation>机器人类型已更改，是否手动修改无效的动作角度？</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>动作</translation>
    </message>
    <message>
        <source>My Favorites</source>
        <translation>我的收藏</translation>
    </message>
    <message>
        <source>My Uploads</source>
        <translation>我的上传</translation>
    </message>
    <message>
        <source>Upload Action</source>
        <translation>上传动作</translation>
    </message>
    <message>
        <source>Action Library</source>
        <translation>动作库</translation>
    </message>
    <message>
        <source>Syncing</source>
        <translation>同步</translation>
    </message>
    <message>
        <source>Action File</source>
        <translation>动作文件</translation>
    </message>
    <message>
        <source>Save the file failed</source>
        <translation>保存文件失败</translation>
    </message>
    <message>
        <source>Failed to detected the TF card of robot</source>
        <translation>未检测到机器人的 TF 卡</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>The project has been modified, would you like to save it?</source>
        <translation>工程已修改，是否保存？</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Export HTS</source>
        <translation>导出 HTS</translation>
    </message>
    <message>
        <source>Export XML</source>
        <translation>导出 XML</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Document(&amp;D)</source>
        <translation>帮助文档(&amp;D)</translation>
    </message>
    <message>
        <source>Robot Fireware Version</source>
        <translation>机器人固件版本</translation>
    </message>
    <message>
        <source>Robot Soft Version</source>
        <translation>机器人软件版本</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Video Tutorial</source>
        <translation>视频教程</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Action Library</source>
        <translation>动作库</translation>
    </message>
    <message>
        <source>Syncing</source>
        <translation>同步</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>欢迎</translation>
    </message>
    <message>
        <source>Login/Register</source>
        <translation>登录/注册</translation>
    </message>
</context>
<context>
    <name>dialogsetting</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Robot type</source>
        <translation>机器人类型</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Conform</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
</context>
<context>
    <name>languagesettingwidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Hungary</source>
        <translation>匈牙利语</translation>
    </message>
</context>
<context>
    <name>robotTypeSettingWdg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Robot K7/K8</source>
        <translation>机器人 K7/K8</translation>
    </message>
    <message>
        <source>Robot K9</source>
        <translation>机器人 K9</translation>
    </message>
</context>
</TS>
