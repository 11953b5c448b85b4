<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>Tài khoản</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>Bảng điều khiển</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>Liên hệ hỗ trợ</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>Sao chép mã</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel. Bảo lưu mọi quyền.</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>Mã mời</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>Mời</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Ngôn ngữ</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>Chợ</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>Chọn một tác tử hoặc tạo mới để bắt đầu</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>Mở trình duyệt của tác tử</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>Mở ví trên web</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>Điện thoại</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>Chính sách quyền riêng tư</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>Hồ sơ</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>Không thể đọc chùm khóa</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>Cài đặt</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>Đăng nhập</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>Chào mừng! Đăng nhập để tiếp tục</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>Đăng xuất</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>Đăng ký</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>Chưa có tài khoản?</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>Điều khoản dịch vụ</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>Giao diện</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>Tối</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>Sáng</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>Hệ thống</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>Đã có phiên bản mới</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>Nâng cấp</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>Đã có phiên bản mới của trình duyệt cho tác tử. Tải về và cài đặt ngay?</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>Đã có các thành phần phụ thuộc mới cho tác tử. Tải về và cài đặt ngay?</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>Đã có môi trường Python mới cho tác tử trên máy tính. Tải về và cài đặt ngay?</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>ID người dùng</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>Phiên bản</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Ví</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
</context>
</TS>
