<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name></name>
    <message id="Preview">
        <source>Preview</source>
        <translation>Xem trước</translation>
    </message>
    <message id="Wallet_Address_Invalid">
        <source>The address is not valid for this network</source>
        <translation>Địa chỉ không hợp lệ với mạng này</translation>
    </message>
    <message id="Wallet_Amount_Invalid">
        <source>Enter a valid amount</source>
        <translation>Nhập số lượng hợp lệ</translation>
    </message>
    <message id="Wallet_Balance_">
        <source>Balance: %1</source>
        <translation>Số dư: %1</translation>
    </message>
    <message id="Wallet_Fee_Fast">
        <source>Fast</source>
        <translation>Nhanh</translation>
    </message>
    <message id="Wallet_Fee_Invalid">
        <source>Wait for the network fee</source>
        <translation>Hãy chờ tính phí mạng</translation>
    </message>
    <message id="Wallet_Fee_Slow">
        <source>Slow</source>
        <translation>Chậm</translation>
    </message>
    <message id="Wallet_Fee_Standard">
        <source>Standard</source>
        <translation>Tiêu chuẩn</translation>
    </message>
    <message id="Wallet_Insufficient_Balance">
        <source>Insufficient balance</source>
        <translation>Số dư không đủ</translation>
    </message>
    <message id="Wallet_Insufficient_Fee">
        <source>Not enough to pay the network fee</source>
        <translation>Không đủ để trả phí mạng</translation>
    </message>
    <message id="Wallet_Send">
        <source>Send</source>
        <translation>Gửi</translation>
    </message>
    <message id="Wallet_Send_Amount">
        <source>Amount</source>
        <translation>Số lượng</translation>
    </message>
    <message id="Wallet_Send_Amount_Placeholder">
        <source>Enter an amount</source>
        <translation>Nhập số lượng</translation>
    </message>
    <message id="Wallet_Send_Fee">
        <source>Network fee</source>
        <translation>Phí mạng</translation>
    </message>
    <message id="Wallet_Send_Finish">
        <source>Sent</source>
        <translation>Đã gửi</translation>
    </message>
    <message id="Wallet_Send_In_Progress">
        <source>A transfer from this account is already being sent</source>
        <translation>Một giao dịch từ tài khoản này đang được gửi</translation>
    </message>
    <message id="Wallet_Send_Pasword_Tip">
        <source>Enter your wallet password to send</source>
        <translation>Nhập mật khẩu ví để gửi</translation>
    </message>
    <message id="Wallet_Send_Review">
        <source>Review</source>
        <translation>Xem lại</translation>
    </message>
    <message id="Wallet_Send_Sending">
        <source>Sending…</source>
        <translation>Đang gửi…</translation>
    </message>
    <message id="Wallet_Send_Submitted">
        <source>The transaction was submitted to the network</source>
        <translation>Giao dịch đã được gửi lên mạng</translation>
    </message>
    <message id="Wallet_Send_To">
        <source>To</source>
        <translation>Đến</translation>
    </message>
    <message id="Wallet_Send_To_Placeholder">
        <source>Enter the receiving address</source>
        <translation>Nhập địa chỉ nhận</translation>
    </message>
    <message id="Wallet_Transactions_Explorer">
        <source>View in explorer</source>
        <translation>Xem trên trình khám phá</translation>
    </message>
</context>
</TS>
