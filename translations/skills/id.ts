<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>Aktif</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>Dijeda</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>Draf</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>Pilih opsi</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>Seret modul dari daftar di kiri ke sini</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>Cari modul</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>Jelaskan tugas untuk modul ini</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>Pengaturan</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>Nama keterampilan</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>Deskripsi keterampilan</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>Masukkan nama keterampilan</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>Masukkan deskripsi keterampilan</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>Seret untuk mengurutkan ulang</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>Sarankan strategi</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>Hapus modul</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>Hapus pencarian</translation>
    </message>
</context>
</TS>
