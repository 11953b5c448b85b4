<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="A2A">
        <source>A2A</source>
        <translation>A2A</translation>
    </message>
    <message id="Agent_Details">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="Agent_Dreaming">
        <source>Dreaming</source>
        <translation>Träumen</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>Wer dieses Token kennt, kann den Agenten über seinen Endpunkt nutzen. Halte es geheim und erneuere es, falls es bekannt wird.</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>Einführung</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>Beschreibe, was dieser Agent tut …</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>Fähigkeiten</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>Denktiefe</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>Protokoll- und Terminalbereich</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>Konfigurieren</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>Neuen Agenten erstellen</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>Dashboard</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>„%1“ wird von diesem Agenten entfernt. Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>Diese Fähigkeit löschen?</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>Löschen</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>„%1“ wird mit seinen Fähigkeiten, Dateien und Chats entfernt. Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>Diesen Agenten löschen?</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>Bereich</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>„%1“ wird bereits dupliziert</translation>
    </message>
    <message id="Edit">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="Host_Cloud">
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message id="Host_Desktop">
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message id="Last_Save_">
        <source>Last saved %1</source>
        <translation>Zuletzt gespeichert %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>Noch kein Protokoll.</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>Konfigurieren</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>Neues Token</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>Agenten suchen</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>Zuletzt erstellt</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>Letzte Chats</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[Prozess mit Status %1 beendet. Beliebige Taste startet eine neue Shell.]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[Das Terminal konnte nicht gestartet werden. Beliebige Taste versucht es erneut.]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Wallet</translation>
    </message>
</context>
</TS>
