<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>Borrador</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>Selecciona una opción</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>Arrastra módulos aquí desde la lista de la izquierda</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>Buscar módulos</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>Describe la tarea de este módulo</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>Nombre de la habilidad</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>Descripción de la habilidad</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>Introduce un nombre para la habilidad</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>Introduce una descripción para la habilidad</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>Consejos</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>Arrastra para reordenar</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>Sugerir una estrategia</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>Quitar módulo</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>Borrar búsqueda</translation>
    </message>
</context>
</TS>
