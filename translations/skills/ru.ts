<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>Приостановлен</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>Черновик</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>Выберите вариант</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>Перетащите модули сюда из списка слева</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>Поиск модулей</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>Опишите задачу этого модуля</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>Название навыка</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>Описание навыка</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>Введите название навыка</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>Введите описание навыка</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>Советы</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>Перетащите, чтобы изменить порядок</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>Предложить стратегию</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>Удалить модуль</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>Очистить поиск</translation>
    </message>
</context>
</TS>
