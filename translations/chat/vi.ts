<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>Các nút thực hiện theo yêu cầu của tác tử; hãy kiểm tra trước khi xác nhận.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>Nhắn tin cho tác tử…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>Gửi</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>Dừng</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>Tài khoản</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>Tác tử</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>Kết nối ví của tác tử</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Chỉ tác tử của cuộc trò chuyện này mới có thể yêu cầu ví của mình</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Thông điệp</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>Thông điệp này là một giao dịch và không được ký như thông điệp</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Mạng</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Mật khẩu ví</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Ký một thông điệp</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>Phiên bản này không thể phê duyệt giao dịch do tác tử yêu cầu</translation>
    </message>
</context>
</TS>
