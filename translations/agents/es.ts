<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="A2A">
        <source>A2A</source>
        <translation>A2A</translation>
    </message>
    <message id="Agent_Details">
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message id="Agent_Dreaming">
        <source>Dreaming</source>
        <translation>Soñar</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>Cualquiera con este token puede usar el agente a través de su endpoint. Mantenlo en secreto y renuévalo si se filtra.</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>Introducción</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>Describe lo que hace este agente…</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>Habilidades</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>Nivel de reflexión profunda</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>Panel de registro y terminal</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>Configurar</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>Crear nuevo agente</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>Panel</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>«%1» se eliminará de este agente. No se puede deshacer.</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>¿Eliminar esta habilidad?</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>Eliminar</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>Se eliminarán «%1» y sus habilidades, archivos y chat. No se puede deshacer.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>¿Eliminar este agente?</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>Dominio</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>«%1» ya se está duplicando</translation>
    </message>
    <message id="Edit">
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message id="Host_Cloud">
        <source>Cloud</source>
        <translation>Nube</translation>
    </message>
    <message id="Host_Desktop">
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message id="Last_Save_">
        <source>Last saved %1</source>
        <translation>Guardado por última vez %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>Aún no hay registro.</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>Configurar</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>Nuevo token</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>Buscar agentes</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>Ordenar</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>Creados recientemente</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>Chats recientes</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>Inactivo</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>En ejecución</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[El proceso terminó con el estado %1. Pulsa cualquier tecla para iniciar un nuevo shell.]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[No se pudo iniciar el terminal. Pulsa cualquier tecla para reintentar.]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Billetera</translation>
    </message>
</context>
</TS>
