<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name></name>
    <message id="A2A">
        <source>A2A</source>
        <translation>A2A</translation>
    </message>
    <message id="Agent_Details">
        <source>Details</source>
        <translation>详情</translation>
    </message>
    <message id="Agent_Dreaming">
        <source>Dreaming</source>
        <translation>梦境</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>任何持有此令牌的人都能通过端点使用该智能体。请妥善保管，如有泄露请及时更换。</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>简介</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>描述这个智能体的用途…</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>技能</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>深度思考等级</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>日志与终端面板</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>配置</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>创建新智能体</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>控制台</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>“%1”将从该智能体中删除，且无法恢复。</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>要删除这个技能吗？</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>销毁</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>“%1”及其技能、文件和聊天记录将被删除，且无法恢复。</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>要销毁这个智能体吗？</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>领域</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>复制智能体</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>“%1”正在复制中</translation>
    </message>
    <message id="Edit">
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message id="Host_Cloud">
        <source>Cloud</source>
        <translation>云端</translation>
    </message>
    <message id="Host_Desktop">
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message id="Last_Save_">
        <source>Last saved %1</source>
        <translation>上次保存于 %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>暂无日志。</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>配置</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>新令牌</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>已停用</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>令牌</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>搜索智能体</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>按创建时间</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>最近聊天</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>空闲</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>运行中</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>终端</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[进程已退出，状态码 %1。按任意键启动新的 Shell。]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[无法启动终端。按任意键重试。]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>钱包</translation>
    </message>
</context>
</TS>
