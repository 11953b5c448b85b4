<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>Entwurf</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>Option auswählen</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>Module aus der Liste links hierher ziehen</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>Module suchen</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>Beschreibe die Aufgabe dieses Moduls</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>Name der Fähigkeit</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>Beschreibung der Fähigkeit</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>Gib einen Namen für die Fähigkeit ein</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>Gib eine Beschreibung für die Fähigkeit ein</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>Tipps</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>Zum Neuordnen ziehen</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>Strategie vorschlagen</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>Modul entfernen</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>Suche löschen</translation>
    </message>
</context>
</TS>
