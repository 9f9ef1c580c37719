<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ActionDetailWidget</name>
    <message>
        <source>No description.</source>
        <translation>无描述。</translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>大小：%1</translation>
    </message>
    <message>
        <source>Length: %1 s</source>
        <translation>时长：%1 秒</translation>
    </message>
    <message>
        <source>Add to favourites</source>
        <translation>加入收藏</translation>
    </message>
    <message>
        <source>More like this</source>
        <translation>更多类似</translation>
    </message>
</context>
<context>
    <name>ActionFileContainer</name>
    <message>
        <source>The time layer record has %1 bytes instead of 4 or at least 8.</source>
        <translation>时间层记录为 %1 字节，而不是 4 或至少 8 字节。</translation>
    </message>
    <message>
        <source>The time layer holds a negative length (%1).</source>
        <translation>时间层的长度为负数（%1）。</translation>
    </message>
    <message>
        <source>The time scale %1 lies outside %2..%3 ms per tick.</source>
        <translation>时间刻度 %1 超出每格 %2..%3 毫秒的范围。</translation>
    </message>
    <message>
        <source>The cell count %1 lies outside 0..%2.</source>
        <translation>格数 %1 超出 0..%2 的范围。</translation>
    </message>
    <message>
        <source>The project file is shorter than its %1-byte header.</source>
        <translation>工程文件比其 %1 字节的文件头还短。</translation>
    </message>
    <message>
        <source>The project file&apos;s length field (%1) differs from its size (%2).</source>
        <translation>工程文件的长度字段（%1）与文件大小（%2）不符。</translation>
    </message>
    <message>
        <source>The file is not a project (no &quot;kvx-mirvo&quot; mark).</source>
        <translation>该文件不是工程文件（没有“kvx-mirvo”标记）。</translation>
    </message>
    <message>
        <source>The project version %1 is not supported (expected %2).</source>
        <translation>不支持工程版本 %1（应为 %2）。</translation>
    </message>
    <message>
        <source>Layer record %1 of %2 is cut off.</source>
        <translation>第 %1 个图层记录（共 %2 个）被截断。</translation>
    </message>
    <message>
        <source>Layer record %1 of %2 runs past the end of the file.</source>
        <translation>第 %1 个图层记录（共 %2 个）超出文件末尾。</translation>
    </message>
    <message>
        <source>Layer record %1 of %2 is too large.</source>
        <translation>第 %1 个图层记录（共 %2 个）过大。</translation>
    </message>
    <message>
        <source>motion</source>
        <translation>动作</translation>
    </message>
    <message>
        <source>music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>The %1 layer is damaged: %2</source>
        <translation>%1 图层已损坏：%2</translation>
    </message>
    <message>
        <source>The action is too long for its time scale (%1 ms per tick).</source>
        <translation>动作对于其时间刻度（每格 %1 毫秒）过长。</translation>
    </message>
</context>
<context>
    <name>ActionLibWidget</name>
    <message>
        <source>Downloaded actions</source>
        <translation>已下载的动作</translation>
    </message>
    <message>
        <source>No actions downloaded yet. Actions you download from the library appear here.</source>
        <translation>尚未下载动作。从动作库下载的动作会显示在这里。</translation>
    </message>
    <message>
        <source>All lists</source>
        <translation>全部列表</translation>
    </message>
</context>
<context>
    <name>ActionListsPage</name>
    <message>
        <source>No actions downloaded yet.</source>
        <translation>尚未下载动作。</translation>
    </message>
</context>
<context>
    <name>ActionPageForm</name>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详情</translation>
    </message>
</context>
<context>
    <name>ActionRecommendPage</name>
    <message>
        <source>Recommended actions</source>
        <translation>推荐动作</translation>
    </message>
    <message>
        <source>This recommendation holds no actions.</source>
        <translation>此推荐中没有动作。</translation>
    </message>
</context>
<context>
    <name>AtomicSave</name>
    <message>
        <source>Cannot create the folder %1: %2</source>
        <translation>无法创建文件夹 %1：%2</translation>
    </message>
    <message>
        <source>Nothing to write.</source>
        <translation>没有可写入的内容。</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
</context>
<context>
    <name>BusinessPromoteWidget</name>
    <message>
        <source>Promotion</source>
        <translation>推广</translation>
    </message>
    <message>
        <source>No actions have been entered yet.</source>
        <translation>尚未添加任何动作。</translation>
    </message>
    <message>
        <source>Upload Action</source>
        <translation>上传动作</translation>
    </message>
</context>
<context>
    <name>CActionFileParser</name>
    <message>
        <source>The file is too short to be an action file.</source>
        <translation>文件太短，不是动作文件。</translation>
    </message>
    <message>
        <source>The file is not an action file.</source>
        <translation>该文件不是动作文件。</translation>
    </message>
    <message>
        <source>The file&apos;s length field does not match its size; the file is damaged.</source>
        <translation>文件的长度字段与其大小不符，文件已损坏。</translation>
    </message>
    <message>
        <source>A layer record runs past the end of the file.</source>
        <translation>一个图层记录超出了文件末尾。</translation>
    </message>
    <message>
        <source>A layer runs past the end of the file.</source>
        <translation>一个图层超出了文件末尾。</translation>
    </message>
    <message>
        <source>The motion layer is damaged (its length field is wrong).</source>
        <translation>动作图层已损坏（长度字段错误）。</translation>
    </message>
    <message>
        <source>An action group runs past the end of the motion layer.</source>
        <translation>一个动作组超出了动作图层末尾。</translation>
    </message>
    <message>
        <source>An action group is damaged (its length field is wrong).</source>
        <translation>一个动作组已损坏（长度字段错误）。</translation>
    </message>
    <message>
        <source>An action group is shorter than its fixed fields.</source>
        <translation>一个动作组比其固定字段还短。</translation>
    </message>
    <message>
        <source>A frame runs past the end of its action group.</source>
        <translation>一个帧超出了其动作组末尾。</translation>
    </message>
    <message>
        <source>A frame has an invalid time.</source>
        <translation>一个帧的时间无效。</translation>
    </message>
    <message>
        <source>A frame is damaged (its length field is wrong).</source>
        <translation>一个帧已损坏（长度字段错误）。</translation>
    </message>
    <message>
        <source>A frame is shorter than its fixed fields.</source>
        <translation>一个帧比其固定字段还短。</translation>
    </message>
    <message>
        <source>A frame&apos;s servo data runs past the end of the frame.</source>
        <translation>一个帧的舵机数据超出了帧末尾。</translation>
    </message>
    <message>
        <source>A frame&apos;s servo data is damaged (its length field is wrong).</source>
        <translation>一个帧的舵机数据已损坏（长度字段错误）。</translation>
    </message>
</context>
<context>
    <name>CDialogContainer</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CFilesSaveAsUI</name>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>文件路径</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Save and upload</source>
        <translation>保存并上传</translation>
    </message>
    <message>
        <source>Save to local</source>
        <translation>保存到本地</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Uploading to server can synchronize to &lt;My creations&gt; of App</source>
        <translation>上传到服务器后可同步到 App 的&lt;我的作品&gt;</translation>
    </message>
    <message>
        <source>File name is empty</source>
        <translation>文件名为空</translation>
    </message>
    <message>
        <source>File path is empty</source>
        <translation>文件路径为空</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>保存工程</translation>
    </message>
    <message>
        <source>Save the file failed</source>
        <translation>保存文件失败</translation>
    </message>
    <message>
        <source>Action info is empty</source>
        <translation>动作信息为空</translation>
    </message>
    <message>
        <source>Saved for upload</source>
        <translation>已保存，等待上传</translation>
    </message>
    <message>
        <source>File upload failed</source>
        <translation>文件上传失败</translation>
    </message>
    <message>
        <source>There is no project to upload.</source>
        <translation>没有可上传的项目。</translation>
    </message>
    <message>
        <source>The robot frame file %1 cannot be written: %2</source>
        <translation>无法写入机器人帧文件 %1：%2</translation>
    </message>
    <message>
        <source>%1 cannot be copied for the upload: %2</source>
        <translation>无法为上传复制 %1：%2</translation>
    </message>
    <message>
        <source>There is no file to upload.</source>
        <translation>没有可上传的文件。</translation>
    </message>
    <message>
        <source>The upload service is not available.</source>
        <translation>上传服务不可用。</translation>
    </message>
    <message>
        <source>The upload archive %1 cannot be written.</source>
        <translation>无法写入上传压缩包 %1。</translation>
    </message>
    <message>
        <source>The upload service did not take the upload.</source>
        <translation>上传服务未接受此次上传。</translation>
    </message>
    <message>
        <source>The upload did not finish within %1 seconds.</source>
        <translation>上传未在 %1 秒内完成。</translation>
    </message>
</context>
<context>
    <name>CMyMirvo</name>
    <message>
        <source>My Mirvo</source>
        <translation>我的 Mirvo</translation>
    </message>
    <message>
        <source>Firmware Information</source>
        <translation>固件信息</translation>
    </message>
    <message>
        <source>Robot:</source>
        <translation>机器人：</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>当前版本：</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Latest Version:</source>
        <translation>最新版本：</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Action Manager</source>
        <translation>动作管理</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Total action count</source>
        <translation>动作总数</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Delete this action from the robot</source>
        <translation>从机器人中删除此动作</translation>
    </message>
    <message>
        <source>Select all actions</source>
        <translation>选择所有动作</translation>
    </message>
    <message>
        <source>Update the robot&apos;s firmware</source>
        <translation>更新机器人固件</translation>
    </message>
    <message>
        <source>Action Name</source>
        <translation>动作名称</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Total action count </source>
        <translation>动作总数 </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Get robot action list failed!</source>
        <translation>获取机器人动作列表失败！</translation>
    </message>
    <message>
        <source>Delete action failed. Action not exist!</source>
        <translation>删除动作失败，动作不存在！</translation>
    </message>
    <message>
        <source>Delete action  failed!</source>
        <translation>删除动作失败！</translation>
    </message>
    <message>
        <source>Delete action failed. Action is playing!</source>
        <translation>删除动作失败，动作正在播放！</translation>
    </message>
    <message>
        <source>Delete action timeout!</source>
        <translation>删除动作超时！</translation>
    </message>
</context>
<context>
    <name>COptionsMotionWidget</name>
    <message>
        <source>runTime(ms)</source>
        <translation>运行时间(ms)</translation>
    </message>
    <message>
        <source>TotalTime(ms)</source>
        <translation>总时间(ms)</translation>
    </message>
    <message>
        <source>Average All Time can&apos;t less than 200 ms!</source>
        <translation>平均总时间不能少于 200 毫秒！</translation>
    </message>
    <message>
        <source>Average Run Time can&apos;t less than 200 ms!</source>
        <translation>平均运行时间不能少于 200 毫秒！</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Modify group name</source>
        <translation>修改组名</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Action Groups</source>
        <translation>动作组</translation>
    </message>
    <message>
        <source>Action Blocks</source>
        <translation>动作帧</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>InsertSplit</source>
        <translation>分割插入</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Angles of this servo lie between 0 and %1: the value was put back.</source>
        <translation>该舵机的角度范围为 0 到 %1：数值已恢复原值。</translation>
    </message>
    <message>
        <source>Frame times lie between %1 and %2 ms: the value was put back.</source>
        <translation>帧时间范围为 %1 到 %2 毫秒：数值已恢复原值。</translation>
    </message>
</context>
<context>
    <name>CRobotControlWidget</name>
    <message>
        <source>Connect Robot</source>
        <translation>连接机器人</translation>
    </message>
    <message>
        <source>Disconnect Robot</source>
        <translation>断开机器人</translation>
    </message>
    <message>
        <source>Reset Robot</source>
        <translation>复位机器人</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>断电</translation>
    </message>
    <message>
        <source>Robot WIFI</source>
        <translation>机器人 WiFi</translation>
    </message>
    <message>
        <source>Robot information</source>
        <translation>机器人信息</translation>
    </message>
    <message>
        <source>Mirvo will loosen up after power off. Please hold it carefully!</source>
        <translation>断电后 Mirvo 会变松软，请小心扶住！</translation>
    </message>
</context>
<context>
    <name>CTabScriptConverter</name>
    <message>
        <source>No place for the converted action.</source>
        <translation>没有存放转换后动作的位置。</translation>
    </message>
    <message>
        <source>The robot&apos;s motor file is missing or unreadable, so the script&apos;s servo angles cannot be assigned.</source>
        <translation>机器人的电机文件缺失或无法读取，无法分配脚本的舵机角度。</translation>
    </message>
    <message>
        <source>The script file cannot be opened.</source>
        <translation>无法打开脚本文件。</translation>
    </message>
    <message>
        <source>The script holds more than 65535 steps once its calls are expanded.</source>
        <translation>展开调用后，脚本超过 65535 步。</translation>
    </message>
    <message>
        <source>The script makes too many calls once they are expanded.</source>
        <translation>展开后，脚本的调用过多。</translation>
    </message>
    <message>
        <source>The function &quot;%1&quot; calls itself before its first MOVE line.</source>
        <translation>函数“%1”在第一个 MOVE 行之前调用了自身。</translation>
    </message>
    <message>
        <source>Line %1 of the script has a negative time.</source>
        <translation>脚本第 %1 行的时间为负数。</translation>
    </message>
    <message>
        <source>The converted action would be too large.</source>
        <translation>转换后的动作会过大。</translation>
    </message>
    <message>
        <source>A frame has an invalid time.</source>
        <translation>一个帧的时间无效。</translation>
    </message>
    <message>
        <source>The script&apos;s total time is too long.</source>
        <translation>脚本的总时间过长。</translation>
    </message>
</context>
<context>
    <name>CTemplateActTreeWdg</name>
    <message>
        <source>data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>invalid file</source>
        <translation>无效文件</translation>
    </message>
</context>
<context>
    <name>CUILayerCommonImpl</name>
    <message>
        <source>the name of the bolck can&apos;t be empty!</source>
        <translation>动作块名称不能为空！</translation>
    </message>
    <message>
        <source>The name of the block cant not be empty!</source>
        <translation>动作块名称不能为空！</translation>
    </message>
    <message>
        <source>Can&apos;t name the new block as motion.abc!</source>
        <translation>新动作块不能命名为 motion.abc！</translation>
    </message>
    <message>
        <source>The specified block name is existed!</source>
        <translation>指定的动作块名称已存在！</translation>
    </message>
</context>
<context>
    <name>CUILayerManager</name>
    <message>
        <source>The project data is not valid.</source>
        <translation>工程数据无效。</translation>
    </message>
</context>
<context>
    <name>CUIMainLayerLayout</name>
    <message>
        <source>untitled</source>
        <translation>未命名</translation>
    </message>
</context>
<context>
    <name>CWifiInfoWidget</name>
    <message>
        <source>WIFI</source>
        <translation>WiFi</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Wifi Name</source>
        <translation>WiFi 名称</translation>
    </message>
    <message>
        <source>Encryption Key</source>
        <translation>加密方式</translation>
    </message>
    <message>
        <source>Signal Level</source>
        <translation>信号强度</translation>
    </message>
    <message>
        <source>Let the robot look for wireless networks</source>
        <translation>让机器人搜索无线网络</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Scan wifi failed!</source>
        <translation>扫描 WiFi 失败！</translation>
    </message>
    <message>
        <source>Connect WiFi</source>
        <translation>连接 WiFi</translation>
    </message>
    <message>
        <source>Please input the password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>successfully</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失败</translation>
    </message>
</context>
<context>
    <name>CardSyncPanel</name>
    <message>
        <source>Sync actions to the robot</source>
        <translation>将动作同步到机器人</translation>
    </message>
    <message>
        <source>Storage card found</source>
        <translation>已找到存储卡</translation>
    </message>
    <message>
        <source>No storage card detected</source>
        <translation>未检测到存储卡</translation>
    </message>
    <message>
        <source>Robot connected</source>
        <translation>机器人已连接</translation>
    </message>
    <message>
        <source>Robot not connected</source>
        <translation>机器人未连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>ABout MirvoRobot</source>
        <translation>关于 MirvoRobot</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>图标</translation>
    </message>
    <message>
        <source>appname</source>
        <translation>程序名称</translation>
    </message>
    <message>
        <source>version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>company</source>
        <translation>公司</translation>
    </message>
    <message>
        <source>copyright</source>
        <translation>版权</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DialogBlockDescription</name>
    <message>
        <source>DefaultName</source>
        <translation>默认名称</translation>
    </message>
    <message>
        <source>Modify the description</source>
        <translation>修改描述</translation>
    </message>
    <message>
        <source>StartTime</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>EndTime</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DialogCommandBox</name>
    <message>
        <source>Instruction</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Save Action Template</source>
        <translation>保存动作模板</translation>
    </message>
</context>
<context>
    <name>DownloadWidget</name>
    <message>
        <source>Downloads</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Downloaded actions</source>
        <translation>已下载的动作</translation>
    </message>
    <message>
        <source>Copy to Robot</source>
        <translation>复制到机器人</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>(on the robot&apos;s list)</source>
        <translation>（已在机器人列表中）</translation>
    </message>
    <message>
        <source>No actions downloaded yet.</source>
        <translation>尚未下载动作。</translation>
    </message>
    <message>
        <source>Connect the robot to copy actions to it.</source>
        <translation>请连接机器人后再复制动作。</translation>
    </message>
    <message>
        <source>The robot has no storage card.</source>
        <translation>机器人没有存储卡。</translation>
    </message>
</context>
<context>
    <name>FavoritesPage</name>
    <message>
        <source>My Favorites</source>
        <translation>我的收藏</translation>
    </message>
    <message>
        <source>No favourites yet. Open an action and choose &quot;Add to favourites&quot;.</source>
        <translation>尚无收藏。打开一个动作并选择“加入收藏”。</translation>
    </message>
</context>
<context>
    <name>FrameCopyFormat</name>
    <message>
        <source>The frame copy is cut off.</source>
        <translation>复制的帧数据被截断。</translation>
    </message>
    <message>
        <source>The frame copy has a negative count.</source>
        <translation>复制的帧数为负数。</translation>
    </message>
    <message>
        <source>The cell copy marker is followed by stray bytes.</source>
        <translation>单元格复制标记后有多余字节。</translation>
    </message>
    <message>
        <source>Frame record %1 of %2 is missing.</source>
        <translation>缺少第 %1 个帧记录（共 %2 个）。</translation>
    </message>
    <message>
        <source>Frame record %1 of %2 runs past the end.</source>
        <translation>第 %1 个帧记录（共 %2 个）超出末尾。</translation>
    </message>
    <message>
        <source>The frame copy holds bytes after its %1 records.</source>
        <translation>复制的帧数据在 %1 条记录后仍有多余字节。</translation>
    </message>
</context>
<context>
    <name>GroupCopyFormat</name>
    <message>
        <source>Nothing was copied.</source>
        <translation>没有复制任何内容。</translation>
    </message>
    <message>
        <source>The copy was made in another layer.</source>
        <translation>复制内容来自另一个图层。</translation>
    </message>
</context>
<context>
    <name>HtsExport</name>
    <message>
        <source>No place for the robot frame data.</source>
        <translation>没有存放机器人帧数据的位置。</translation>
    </message>
    <message>
        <source>There is no action to export.</source>
        <translation>没有可导出的动作。</translation>
    </message>
    <message>
        <source>The action has no frames to export.</source>
        <translation>该动作没有可导出的帧。</translation>
    </message>
    <message>
        <source>The action has %1 frames; a robot frame file holds at most %2.</source>
        <translation>该动作有 %1 帧；机器人帧文件最多容纳 %2 帧。</translation>
    </message>
    <message>
        <source>The action lasts longer than a robot frame file can hold.</source>
        <translation>动作时长超出机器人帧文件的容纳范围。</translation>
    </message>
    <message>
        <source>No frame data.</source>
        <translation>没有帧数据。</translation>
    </message>
    <message>
        <source>Frame %1 has a negative time.</source>
        <translation>第 %1 帧的时间为负数。</translation>
    </message>
    <message>
        <source>Frame %1 runs %2 ms; a robot frame takes at most %3 ms.</source>
        <translation>第 %1 帧运行 %2 毫秒；机器人帧最多 %3 毫秒。</translation>
    </message>
    <message>
        <source>Frame %1 lasts %2 ms, longer than a robot frame can hold.</source>
        <translation>第 %1 帧持续 %2 毫秒，超出机器人帧的容纳范围。</translation>
    </message>
    <message>
        <source>There is no robot frame data to export.</source>
        <translation>没有可导出的机器人帧数据。</translation>
    </message>
    <message>
        <source>No file name was given for the XML export.</source>
        <translation>未给出 XML 导出的文件名。</translation>
    </message>
    <message>
        <source>The robot frame data is damaged.</source>
        <translation>机器人帧数据已损坏。</translation>
    </message>
    <message>
        <source>The XML file cannot be written.</source>
        <translation>无法写入 XML 文件。</translation>
    </message>
    <message>
        <source>Group %1 &quot;%2&quot;, frame %3:</source>
        <translation>第 %1 组“%2”，第 %3 帧：</translation>
    </message>
    <message>
        <source>the frame has a time a robot frame cannot hold.</source>
        <translation>该帧的时间超出了机器人帧的容纳范围。</translation>
    </message>
    <message>
        <source>the run time is %1 ms; a robot frame file holds run times below %2 ms.</source>
        <translation>运行时间为 %1 毫秒；机器人帧文件只能容纳小于 %2 毫秒的运行时间。</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>这是文件夹，不是文件。</translation>
    </message>
    <message>
        <source>It is a pipe (FIFO), not a regular file.</source>
        <translation>这是管道（FIFO），不是普通文件。</translation>
    </message>
    <message>
        <source>It is a socket, not a regular file.</source>
        <translation>这是套接字，不是普通文件。</translation>
    </message>
    <message>
        <source>It is a device, not a regular file.</source>
        <translation>这是设备，不是普通文件。</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>这不是普通文件。</translation>
    </message>
    <message>
        <source>No file name was given.</source>
        <translation>未给出文件名。</translation>
    </message>
    <message>
        <source>The file is too large (%1 bytes; at most %2 are read).</source>
        <translation>文件过大（%1 字节；最多读取 %2 字节）。</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>读取期间文件已被修改。</translation>
    </message>
</context>
<context>
    <name>KVXTreeWidget</name>
    <message>
        <source>Template File</source>
        <translation>模板文件</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>The file %1 is not a valid template file and was not added.</source>
        <translation>文件 %1 不是有效的模板文件，未添加。</translation>
    </message>
    <message>
        <source>The template file could not be copied to %1.</source>
        <translation>无法将模板文件复制到 %1。</translation>
    </message>
    <message>
        <source>The template %1 could not be deleted.</source>
        <translation>无法删除模板 %1。</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Failed to find any matched template file.</source>
        <translation>未找到匹配的模板文件。</translation>
    </message>
    <message>
        <source>模板</source>
        <translation>模板</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>模板</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Add Motion</source>
        <translation>添加动作</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>删除文件</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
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
        <translation>此平台未配置更新服务。</translation>
    </message>
    <message>
        <source>Robot Firmware Version</source>
        <translation>机器人固件版本</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Robot:</source>
        <translation>机器人：</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>当前版本：</translation>
    </message>
    <message>
        <source>Latest Version:</source>
        <translation>最新版本：</translation>
    </message>
    <message>
        <source>No robot is connected.</source>
        <translation>没有连接机器人。</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>MP3Widget</name>
    <message>
        <source>Zoom out: more time per cell</source>
        <translation>缩小：每格时间更长</translation>
    </message>
    <message>
        <source>Zoom in: less time per cell</source>
        <translation>放大：每格时间更短</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Split Insert</source>
        <translation>分割插入</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Add New Frame to Previous Block</source>
        <translation>在上一个动作块中添加新帧</translation>
    </message>
    <message>
        <source>Create New Frame in New Block</source>
        <translation>在新动作块中创建新帧</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>时</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>分</translation>
    </message>
    <message>
        <source>second</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>The music cannot be copied to %1: %2</source>
        <translation>无法将音乐复制到 %1：%2</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete Music</source>
        <translation>删除音乐</translation>
    </message>
    <message>
        <source>Play the music</source>
        <translation>播放音乐</translation>
    </message>
    <message>
        <source>Pause the music</source>
        <translation>暂停音乐</translation>
    </message>
    <message>
        <source>Stop the music</source>
        <translation>停止音乐</translation>
    </message>
    <message>
        <source>Play the motion</source>
        <translation>播放动作</translation>
    </message>
    <message>
        <source>Pause the motion</source>
        <translation>暂停动作</translation>
    </message>
    <message>
        <source>Stop the motion</source>
        <translation>停止动作</translation>
    </message>
    <message>
        <source>Music File</source>
        <translation>音乐文件</translation>
    </message>
    <message>
        <source>Choose a music file</source>
        <translation>选择音乐文件</translation>
    </message>
    <message>
        <source>Add music</source>
        <translation>添加音乐</translation>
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
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export Hts</source>
        <translation>导出 HTS</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 已存在。
是否替换？</translation>
    </message>
    <message>
        <source>create file failed.</source>
        <translation>创建文件失败。</translation>
    </message>
    <message>
        <source>create hts file failed.</source>
        <translation>创建 HTS 文件失败。</translation>
    </message>
    <message>
        <source>Save New Format Project</source>
        <translation>保存为新格式工程</translation>
    </message>
    <message>
        <source>Convert to new format or not?</source>
        <translation>是否转换为新格式？</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>打开工程</translation>
    </message>
    <message>
        <source>open file failed</source>
        <translation>打开文件失败</translation>
    </message>
    <message>
        <source>Can&apos;t open the high version of the file</source>
        <translation>无法打开更高版本的文件</translation>
    </message>
    <message>
        <source>Convert format failed</source>
        <translation>格式转换失败</translation>
    </message>
    <message>
        <source>Convert format write file failed</source>
        <translation>格式转换时写入文件失败</translation>
    </message>
    <message>
        <source>Found music file exist, Open it?</source>
        <translation>发现已有音乐文件，是否打开？</translation>
    </message>
    <message>
        <source>Music File</source>
        <translation>音乐文件</translation>
    </message>
    <message>
        <source>Choose a music file</source>
        <translation>选择音乐文件</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>The project was opened without its music: %1 cannot be copied to %2: %3</source>
        <translation>项目已打开，但没有音乐：无法将 %1 复制到 %2：%3</translation>
    </message>
</context>
<context>
    <name>MotorFileReader</name>
    <message>
        <source>the motor file is too large (%1 bytes; at most %2)</source>
        <translation>电机文件过大（%1 字节；最多 %2）</translation>
    </message>
    <message>
        <source>the motor file is nested more than %1 levels deep</source>
        <translation>电机文件的嵌套超过 %1 层</translation>
    </message>
    <message>
        <source>the motor file is not valid XML (line %1, column %2: %3)</source>
        <translation>电机文件不是有效的 XML（第 %1 行，第 %2 列：%3）</translation>
    </message>
    <message>
        <source>the motor file has no root element</source>
        <translation>电机文件没有根元素</translation>
    </message>
    <message>
        <source>cannot read the motor file %1: %2</source>
        <translation>无法读取电机文件 %1：%2</translation>
    </message>
</context>
<context>
    <name>MyUploadPage</name>
    <message>
        <source>My Uploads</source>
        <translation>我的上传</translation>
    </message>
    <message>
        <source>No uploads yet. Use &quot;Upload Action&quot; to share an action.</source>
        <translation>尚无上传。使用“上传动作”分享动作。</translation>
    </message>
</context>
<context>
    <name>PromotePopUp</name>
    <message>
        <source>Promotion</source>
        <translation>推广</translation>
    </message>
    <message>
        <source>Open the promotion</source>
        <translation>打开推广</translation>
    </message>
    <message>
        <source>Open the Action Library</source>
        <translation>打开动作库</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Mark Frame</source>
        <translation>标记帧</translation>
    </message>
    <message>
        <source>Mark Group</source>
        <translation>标记组</translation>
    </message>
    <message>
        <source>Save to Template</source>
        <translation>保存为模板</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>仿真</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Merge Group</source>
        <translation>合并组</translation>
    </message>
    <message>
        <source>MirvoRobotk7</source>
        <translation>MirvoRobotk7</translation>
    </message>
    <message>
        <source>The bit rate of the current music is %1kbps, the robot can not play a music whose bit rate more than 128kbps, please select another music!</source>
        <translation>当前音乐的比特率为 %1kbps，机器人无法播放比特率超过 128kbps 的音乐，请选择其他音乐！</translation>
    </message>
    <message>
        <source>Recommended actions</source>
        <translation>推荐动作</translation>
    </message>
    <message>
        <source>Latest actions</source>
        <translation>最新动作</translation>
    </message>
    <message>
        <source>Most downloaded actions</source>
        <translation>下载最多的动作</translation>
    </message>
    <message>
        <source>Downloaded actions</source>
        <translation>已下载的动作</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>动作</translation>
    </message>
    <message>
        <source>The online action library cannot be reached from this computer.</source>
        <translation>此计算机无法访问在线动作库。</translation>
    </message>
    <message>
        <source>frame record shorter than %1 bytes</source>
        <translation>帧记录短于 %1 字节</translation>
    </message>
    <message>
        <source>frame length field %1 differs from its record length %2</source>
        <translation>帧长度字段 %1 与记录长度 %2 不符</translation>
    </message>
    <message>
        <source>frame %1 has an invalid time</source>
        <translation>第 %1 帧的时间无效</translation>
    </message>
    <message>
        <source>frame %1 extra data length %2 exceeds its record</source>
        <translation>第 %1 帧的附加数据长度 %2 超出其记录</translation>
    </message>
    <message>
        <source>layer data shorter than 8 bytes</source>
        <translation>图层数据短于 8 字节</translation>
    </message>
    <message>
        <source>layer length field %1 differs from its record length %2</source>
        <translation>图层长度字段 %1 与记录长度 %2 不符</translation>
    </message>
    <message>
        <source>negative group count</source>
        <translation>组数为负数</translation>
    </message>
    <message>
        <source>group record %1 of %2 is missing</source>
        <translation>缺少第 %1 个组记录（共 %2 个）</translation>
    </message>
    <message>
        <source>group record %1 runs past the end</source>
        <translation>第 %1 个组记录超出末尾</translation>
    </message>
    <message>
        <source>group record shorter than %1 bytes</source>
        <translation>组记录短于 %1 字节</translation>
    </message>
    <message>
        <source>group length field %1 differs from its record length %2</source>
        <translation>组长度字段 %1 与记录长度 %2 不符</translation>
    </message>
    <message>
        <source>group %1 has an invalid start or end time</source>
        <translation>第 %1 组的开始或结束时间无效</translation>
    </message>
    <message>
        <source>group %1 has a negative frame count</source>
        <translation>第 %1 组的帧数为负数</translation>
    </message>
    <message>
        <source>group %1: frame record %2 of %3 is missing</source>
        <translation>第 %1 组：缺少第 %2 个帧记录（共 %3 个）</translation>
    </message>
    <message>
        <source>group %1: frame record %2 runs past the end</source>
        <translation>第 %1 组：第 %2 个帧记录超出末尾</translation>
    </message>
    <message>
        <source>group %1: %2</source>
        <translation>第 %1 组：%2</translation>
    </message>
    <message>
        <source>group %1: type tag runs past the end</source>
        <translation>第 %1 组：类型标记超出末尾</translation>
    </message>
</context>
<context>
    <name>QtMediaBackend</name>
    <message>
        <source>The music cannot be played.</source>
        <translation>无法播放音乐。</translation>
    </message>
    <message>
        <source>The music cannot be played: %1</source>
        <translation>无法播放音乐：%1</translation>
    </message>
</context>
<context>
    <name>SaveProjectToLocal</name>
    <message>
        <source>The project has no data to write.</source>
        <translation>项目没有可写入的数据。</translation>
    </message>
    <message>
        <source>The music cannot be copied to %1: %2</source>
        <translation>无法将音乐复制到 %1：%2</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The data folder %1 (named by MIRVO_HOME) cannot be used: its name is not valid in this system&apos;s file name encoding. Rename the folder, or set MIRVO_HOME to another folder.</source>
        <translation>无法使用数据文件夹 %1（由 MIRVO_HOME 指定）：其名称在本系统的文件名编码中无效。请重命名该文件夹，或将 MIRVO_HOME 设为其他文件夹。</translation>
    </message>
</context>
<context>
    <name>TemplateFileFormat</name>
    <message>
        <source>The template file is shorter than its %1-byte header.</source>
        <translation>模板文件比其 %1 字节的文件头还短。</translation>
    </message>
    <message>
        <source>The template file&apos;s size field (%1) differs from its size (%2).</source>
        <translation>模板文件的大小字段（%1）与文件大小（%2）不符。</translation>
    </message>
    <message>
        <source>The file is not a template (no &quot;kvx-template&quot; mark).</source>
        <translation>该文件不是模板（没有“kvx-template”标记）。</translation>
    </message>
    <message>
        <source>The template&apos;s group data (%1 bytes) runs past the end of the file.</source>
        <translation>模板的组数据（%1 字节）超出文件末尾。</translation>
    </message>
    <message>
        <source>The template&apos;s group data is damaged: %1</source>
        <translation>模板的组数据已损坏：%1</translation>
    </message>
    <message>
        <source>The dropped template holds no group.</source>
        <translation>拖入的模板中没有组。</translation>
    </message>
</context>
<context>
    <name>TemplateStore</name>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>无法读取文件 %1。</translation>
    </message>
    <message>
        <source>The template name can&apos;t contain \ / : * ? &quot; &lt; &gt; |, control characters or &quot;..&quot;!</source>
        <translation>模板名称不能包含 \ / : * ? &quot; &lt; &gt; |、控制字符或“..”！</translation>
    </message>
    <message>
        <source>There is no group to save as a template.</source>
        <translation>没有可保存为模板的组。</translation>
    </message>
    <message>
        <source>The group is too large for a template.</source>
        <translation>该组太大，无法保存为模板。</translation>
    </message>
    <message>
        <source>The template file %1 could not be written.</source>
        <translation>无法写入模板文件 %1。</translation>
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
    <message>
        <source>The online action library is not reachable from this program</source>
        <translation>本程序无法连接在线动作库</translation>
    </message>
</context>
<context>
    <name>UploadAddAction</name>
    <message>
        <source>Upload Action</source>
        <translation>上传动作</translation>
    </message>
    <message>
        <source>Action file:</source>
        <translation>动作文件：</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>选择...</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>描述：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
    <message>
        <source>Uploading</source>
        <translation>正在上传</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>Wave</name>
    <message>
        <source>The music file does not exist or is not a regular file.</source>
        <translation>音乐文件不存在或不是普通文件。</translation>
    </message>
    <message>
        <source>The music file cannot be opened.</source>
        <translation>无法打开音乐文件。</translation>
    </message>
    <message>
        <source>The file is not MP3 music, or its bit rate cannot be determined.</source>
        <translation>该文件不是 MP3 音乐，或无法确定其比特率。</translation>
    </message>
    <message>
        <source>The bit rate of the music is %1 kbps; at most %2 kbps can be played.</source>
        <translation>音乐的比特率为 %1 kbps；最多只能播放 %2 kbps。</translation>
    </message>
    <message>
        <source>The music uses a sample format that cannot be decoded.</source>
        <translation>音乐使用了无法解码的采样格式。</translation>
    </message>
    <message>
        <source>The music file is damaged and cannot be decoded to its end.</source>
        <translation>音乐文件已损坏，无法解码到结尾。</translation>
    </message>
    <message>
        <source>The music file is damaged and cannot be decoded to its end (%1).</source>
        <translation>音乐文件已损坏，无法解码到结尾（%1）。</translation>
    </message>
    <message>
        <source>Loading the music was cancelled.</source>
        <translation>已取消加载音乐。</translation>
    </message>
    <message>
        <source>the sample format changes inside the file</source>
        <translation>文件中的采样格式发生变化</translation>
    </message>
    <message>
        <source>The decoded copy of the music cannot be written to the folder %1: %2</source>
        <translation>无法将音乐的解码副本写入文件夹 %1：%2</translation>
    </message>
    <message>
        <source>The music file is damaged at %1: the last %2 of the music cannot be decoded (times in minutes:seconds).</source>
        <translation>音乐文件在 %1 处已损坏：音乐的最后 %2 无法解码（时间格式为 分:秒）。</translation>
    </message>
</context>
<context>
    <name>WidgetUpload</name>
    <message>
        <source>Uploading %1</source>
        <translation>正在上传 %1</translation>
    </message>
    <message>
        <source>%1 is waiting in the outbox for the library.</source>
        <translation>%1 正在发件箱中等待上传到动作库。</translation>
    </message>
</context>
<context>
    <name>WidgetUploadAddAction</name>
    <message>
        <source>Choose the action to upload</source>
        <translation>选择要上传的动作</translation>
    </message>
    <message>
        <source>Action projects (*.mvox)</source>
        <translation>动作工程 (*.mvox)</translation>
    </message>
    <message>
        <source>Please sign in before uploading.</source>
        <translation>请先登录再上传。</translation>
    </message>
    <message>
        <source>Please choose an action file and give it a name.</source>
        <translation>请选择动作文件并为其命名。</translation>
    </message>
    <message>
        <source>The action could not be packed for upload.</source>
        <translation>无法打包动作以上传。</translation>
    </message>
    <message>
        <source>The upload could not be started.</source>
        <translation>无法开始上传。</translation>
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
    <message>
        <source>Englisn</source>
        <translation>英文</translation>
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
