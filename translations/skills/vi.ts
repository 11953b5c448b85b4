<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>Hoạt động</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>Tạm dừng</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>Bản nháp</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>Chọn một tùy chọn</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>Kéo mô-đun từ danh sách bên trái vào đây</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>Tìm mô-đun</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>Mô tả nhiệm vụ cho mô-đun này</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>Cài đặt</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>Tên kỹ năng</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>Mô tả kỹ năng</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>Nhập tên cho kỹ năng</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>Nhập mô tả cho kỹ năng</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>Mẹo</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>Kéo để sắp xếp lại</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>Gợi ý chiến lược</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>Xóa mô-đun</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>Xóa tìm kiếm</translation>
    </message>
</context>
</TS>
