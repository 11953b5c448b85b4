<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>Tạo tài khoản ví cho %1</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>Tác tử có tài khoản EVM và Solana riêng trong ví của máy tính này</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>Để sau</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>Tiếp</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>Ít nhất 8 ký tự</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>Một chữ thường (a–z)</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>Một chữ số (0–9)</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>Một chữ hoa (A–Z)</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>Tài sản</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>Thanh toán tự động</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>Cho phép tác tử tự thanh toán</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>Khi bật thanh toán tự động, tác tử này giữ khóa riêng trên máy tính này và có thể ký và gửi thanh toán từ các tài khoản của nó mà không hỏi bạn. Chỉ bật cho những tác tử bạn tin tưởng và đừng để trong tài khoản của chúng nhiều hơn mức cần thiết.</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>Sao lưu</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>Ví mới của bạn chỉ có trên máy tính này. Hãy ghi lại cụm từ khôi phục ngay để có thể khôi phục nếu mất máy.</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>Số dư</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>Chuỗi</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>Tạo ví mới</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>Một cụm từ khôi phục mới được tạo và lưu mã hóa trên máy tính này</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>Xuất khóa riêng</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>Nhập ví</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>Khôi phục ví từ 12 đến 24 từ khôi phục</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>Thao tác ví</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>Cụm từ khôi phục</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>Nhập các từ cách nhau bởi một dấu cách</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>Mật khẩu mới</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>Mật khẩu ví</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>Nhập mật khẩu ví</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>Nhận</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>Địa chỉ</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>Nếu không sao lưu cụm từ khôi phục, ví này và tiền của mọi tác tử trong đó sẽ mất vĩnh viễn.</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>Nhập lại mật khẩu</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>Ví</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>Sao lưu cụm từ khôi phục</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>Xóa ví</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>Token</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>Giao dịch</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>Chưa có giao dịch nào để hiển thị</translation>
    </message>
</context>
</TS>
