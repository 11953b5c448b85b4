<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>启用</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>暂停</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>草稿</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>请选择</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>从左侧列表将模块拖到这里</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>搜索模块</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>描述该模块要完成的任务</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>技能名称</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>技能描述</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>请输入技能名称</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>请输入技能描述</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>拖动以调整顺序</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>推荐策略</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>移除模块</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>清除搜索</translation>
    </message>
</context>
</TS>
