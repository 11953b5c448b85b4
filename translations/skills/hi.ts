<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>सक्रिय</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>रुका हुआ</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>ड्राफ़्ट</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>एक विकल्प चुनें</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>बाईं सूची से मॉड्यूल यहाँ खींचें</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>मॉड्यूल खोजें</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>इस मॉड्यूल का कार्य बताएं</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>कौशल का नाम</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>कौशल का विवरण</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>कौशल का नाम दर्ज करें</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>कौशल का विवरण दर्ज करें</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>सुझाव</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>क्रम बदलने के लिए खींचें</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>रणनीति सुझाएँ</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>मॉड्यूल हटाएँ</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>खोज साफ़ करें</translation>
    </message>
</context>
</TS>
