<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
        <translation>Dreaming</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>Introduction</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>Describe what this agent does…</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>Skills</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>Think-deep level</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>Log and terminal panel</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>Configure</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>Create New Agent</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>Dashboard</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>“%1” will be removed from this agent. This cannot be undone.</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>Delete this skill?</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>Destroy</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>“%1” and its skills, files and chat will be removed. This cannot be undone.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>Destroy this agent?</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>Domain</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>“%1” is already being duplicated</translation>
    </message>
    <message id="Edit">
        <source>Edit</source>
        <translation>Edit</translation>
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
        <translation>Last saved %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>No log yet.</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>Configure</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>New token</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>More</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>Search agents</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>Newest created</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>Recent chats</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>Idle</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>Running</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[Process exited with status %1. Press any key to start a new shell.]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[The terminal could not be started. Press any key to try again.]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Wallet</translation>
    </message>
</context>
</TS>
