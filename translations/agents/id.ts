<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name></name>
    <message id="A2A">
        <source>A2A</source>
        <translation>A2A</translation>
    </message>
    <message id="Agent_Details">
        <source>Details</source>
        <translation>Detail</translation>
    </message>
    <message id="Agent_Dreaming">
        <source>Dreaming</source>
        <translation>Bermimpi</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>Siapa pun yang memiliki token ini dapat memakai agen melalui endpoint-nya. Rahasiakan dan perbarui jika bocor.</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>Perkenalan</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>Jelaskan apa yang dilakukan agen ini…</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>Keterampilan</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>Tingkat berpikir mendalam</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>Panel log dan terminal</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>Konfigurasi</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>Konfirmasi</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>Buat</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>Buat Agen Baru</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>Dasbor</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>“%1” akan dihapus dari agen ini. Tindakan ini tidak dapat dibatalkan.</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>Hapus keterampilan ini?</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>Hapus</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>“%1” beserta keterampilan, file, dan obrolannya akan dihapus. Tindakan ini tidak dapat dibatalkan.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>Hapus agen ini?</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>Domain</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>Duplikat</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>“%1” sedang diduplikasi</translation>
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
        <translation>Terakhir disimpan %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>Belum ada log.</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>Konfigurasi</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>Aktifkan</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>Token baru</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>Nonaktif</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>Lainnya</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>Segarkan</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>Cari agen</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>Urutkan</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>Terbaru dibuat</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>Obrolan terbaru</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>Siaga</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>Berjalan</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>Salin</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>Tempel</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[Proses keluar dengan status %1. Tekan tombol apa saja untuk memulai shell baru.]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[Terminal tidak dapat dimulai. Tekan tombol apa saja untuk mencoba lagi.]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Dompet</translation>
    </message>
</context>
</TS>
