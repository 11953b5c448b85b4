<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name></name>
    <message id="A2A">
        <source>A2A</source>
        <translation>A2A</translation>
    </message>
    <message id="Agent_Details">
        <source>Details</source>
        <translation>Chi tiết</translation>
    </message>
    <message id="Agent_Dreaming">
        <source>Dreaming</source>
        <translation>Mơ</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>Bất kỳ ai có mã này đều có thể dùng tác tử qua endpoint của nó. Hãy giữ bí mật và làm mới nếu bị lộ.</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>Giới thiệu</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>Mô tả tác tử này làm gì…</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>Mô hình</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>Kỹ năng</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>Mức độ suy nghĩ sâu</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>Bảng nhật ký và terminal</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>Cấu hình</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>Tạo</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>Tạo tác tử mới</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>Bảng điều khiển</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>Dữ liệu</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>Xóa</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>“%1” sẽ bị xóa khỏi tác tử này. Không thể hoàn tác.</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>Xóa kỹ năng này?</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>Xóa</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>“%1” cùng kỹ năng, tệp và cuộc trò chuyện sẽ bị xóa. Không thể hoàn tác.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>Xóa tác tử này?</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>Lĩnh vực</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>Nhân bản</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>“%1” đang được nhân bản</translation>
    </message>
    <message id="Edit">
        <source>Edit</source>
        <translation>Sửa</translation>
    </message>
    <message id="Host_Cloud">
        <source>Cloud</source>
        <translation>Đám mây</translation>
    </message>
    <message id="Host_Desktop">
        <source>Desktop</source>
        <translation>Máy tính</translation>
    </message>
    <message id="Last_Save_">
        <source>Last saved %1</source>
        <translation>Lưu lần cuối %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>Nhật ký</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>Chưa có nhật ký.</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>Cấu hình</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>Bật</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>Mã mới</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>Trạng thái</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>Đã tắt</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>Mã</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>Thêm</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>Làm mới</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>Lưu</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>Tìm tác tử</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>Sắp xếp</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>Mới tạo gần đây</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>Trò chuyện gần đây</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>Trạng thái</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>Rảnh</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>Đang chạy</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>Sao chép</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>Dán</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[Tiến trình đã thoát với mã %1. Nhấn phím bất kỳ để mở shell mới.]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[Không thể khởi động terminal. Nhấn phím bất kỳ để thử lại.]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Ví</translation>
    </message>
</context>
</TS>
