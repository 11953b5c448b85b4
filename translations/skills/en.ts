<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>Draft</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>Select an option</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>Drag modules here from the list on the left</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>Search modules</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>Describe the task for this module</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>Skill name</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>Skill description</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>Enter a name for the skill</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>Enter a description for the skill</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>Drag to reorder</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>Suggest a strategy</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>Remove module</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>Clear search</translation>
    </message>
</context>
</TS>
