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
    <message id="Blockchain_Select_Tip">
        <source>Select a network</source>
        <translation>Chọn mạng</translation>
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
    <message id="Chat_Wallet_Answered">
        <source>You have already answered this request in the chat.</source>
        <translation>Bạn đã trả lời yêu cầu này trong cuộc trò chuyện.</translation>
    </message>
    <message id="Chat_Wallet_Call_Data">
        <source>Call data</source>
        <translation>Dữ liệu gọi</translation>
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
    <message id="Chat_Wallet_Data_Approval_For_All">
        <source>Allows %1 to move every token of this collection</source>
        <translation>Cho phép %1 di chuyển mọi token của bộ sưu tập này</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve">
        <source>Allows %1 to spend %2</source>
        <translation>Cho phép %1 chi tiêu %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve_Unlimited">
        <source>Allows %1 to spend an unlimited amount of this token</source>
        <translation>Cho phép %1 chi tiêu không giới hạn token này</translation>
    </message>
    <message id="Chat_Wallet_Data_Bytes">
        <source>Data</source>
        <translation>Dữ liệu</translation>
    </message>
    <message id="Chat_Wallet_Data_Length">
        <source>Length: %1 bytes</source>
        <translation>Độ dài: %1 byte</translation>
    </message>
    <message id="Chat_Wallet_Data_Revoke_For_All">
        <source>Withdraws the permission of %1 for this collection</source>
        <translation>Thu hồi quyền của %1 đối với bộ sưu tập này</translation>
    </message>
    <message id="Chat_Wallet_Data_Selector">
        <source>Function selector: %1</source>
        <translation>Bộ chọn hàm: %1</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer">
        <source>Token transfer of %1 to %2</source>
        <translation>Chuyển token %1 đến %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer_From">
        <source>Token transfer of %1 from %2 to %3</source>
        <translation>Chuyển token %1 từ %2 đến %3</translation>
    </message>
    <message id="Chat_Wallet_Data_Unknown">
        <source>Unknown function: only the bytes below say what it does</source>
        <translation>Hàm không xác định: chỉ các byte bên dưới cho biết nó làm gì</translation>
    </message>
    <message id="Chat_Wallet_Fee">
        <source>Fee</source>
        <translation>Phí</translation>
    </message>
    <message id="Chat_Wallet_Fee_Payer">
        <source>Fee payer</source>
        <translation>Người trả phí</translation>
    </message>
    <message id="Chat_Wallet_Fee_When_Sending">
        <source>set when sending, at the standard gas price</source>
        <translation>được đặt khi gửi, theo giá gas tiêu chuẩn</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Chỉ tác tử của cuộc trò chuyện này mới có thể yêu cầu ví của mình</translation>
    </message>
    <message id="Chat_Wallet_From">
        <source>From</source>
        <translation>Từ</translation>
    </message>
    <message id="Chat_Wallet_Instructions">
        <source>Instructions</source>
        <translation>Lệnh</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Account">
        <source>an account from an address table</source>
        <translation>một tài khoản từ bảng địa chỉ</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Tables">
        <source>Some accounts come from address tables and are shown only as such.</source>
        <translation>Một số tài khoản lấy từ bảng địa chỉ và chỉ được hiển thị như vậy.</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Thông điệp</translation>
    </message>
    <message id="Chat_Wallet_Message_Cut">
        <source>Shown in part: the message has %1 bytes.</source>
        <translation>Chỉ hiển thị một phần: tin nhắn có %1 byte.</translation>
    </message>
    <message id="Chat_Wallet_Native_Coin">
        <source>(native coin)</source>
        <translation>(đồng tiền gốc)</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Mạng</translation>
    </message>
    <message id="Chat_Wallet_No_Call_Data">
        <source>None: a plain payment</source>
        <translation>Không có: một khoản thanh toán thông thường</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Mật khẩu ví</translation>
    </message>
    <message id="Chat_Wallet_Program_Data">
        <source>%1 bytes of instruction data</source>
        <translation>%1 byte dữ liệu lệnh</translation>
    </message>
    <message id="Chat_Wallet_Prompt">
        <source>Agent's note</source>
        <translation>Ghi chú của tác tử</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data">
        <source>Raw data, %1 bytes: the bytes shown in hex are signed.</source>
        <translation>Dữ liệu thô, %1 byte: các byte hiển thị dạng hex sẽ được ký.</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data_Text">
        <source>As text: %1</source>
        <translation>Dạng văn bản: %1</translation>
    </message>
    <message id="Chat_Wallet_Request_Chain_Id">
        <source>chainId %1</source>
        <translation>chainId %1</translation>
    </message>
    <message id="Chat_Wallet_Select_Chain">
        <source>Select a network</source>
        <translation>Chọn mạng</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Ký một thông điệp</translation>
    </message>
    <message id="Chat_Wallet_Sol_Transfer">
        <source>Transfer of %1 from %2 to %3</source>
        <translation>Chuyển %1 từ %2 đến %3</translation>
    </message>
    <message id="Chat_Wallet_Spender">
        <source>Spender</source>
        <translation>Bên được chi tiêu</translation>
    </message>
    <message id="Chat_Wallet_Token">
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message id="Chat_Wallet_Amount">
        <source>Amount</source>
        <translation>Số lượng</translation>
    </message>
    <message id="Chat_Wallet_Unlimited">
        <source>Unlimited</source>
        <translation>Không giới hạn</translation>
    </message>
    <message id="Chat_Wallet_To">
        <source>To</source>
        <translation>Đến</translation>
    </message>
    <message id="Chat_Wallet_Token_Units">
        <source>%1 base units</source>
        <translation>%1 đơn vị cơ sở</translation>
    </message>
    <message id="Chat_Wallet_Transaction_Title">
        <source>Approve transaction</source>
        <translation>Phê duyệt giao dịch</translation>
    </message>
    <message id="Chat_Wallet_Unlimited_Warning">
        <source>This request gives another account unlimited access to your tokens.</source>
        <translation>Yêu cầu này cấp cho một tài khoản khác quyền truy cập không giới hạn vào token của bạn.</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply">
        <source>The transaction was sent, but the answer could not reach the agent:</source>
        <translation>Giao dịch đã được gửi, nhưng câu trả lời không đến được tác tử:</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply_Title">
        <source>Transaction sent</source>
        <translation>Đã gửi giao dịch</translation>
    </message>
    <message id="Chat_Wallet_Value">
        <source>Value</source>
        <translation>Số tiền</translation>
    </message>
    <message id="Chat_Message_Cut">
        <source>This message is long: only its beginning is shown.</source>
        <translation>Tin nhắn này dài: chỉ hiển thị phần đầu.</translation>
    </message>
    <message id="Chat_Message_Show_Full">
        <source>Show full text</source>
        <translation>Hiện toàn bộ văn bản</translation>
    </message>
    <message id="Chat_Copy_Selection">
        <source>Copy Selection</source>
        <translation>Sao chép phần đã chọn</translation>
    </message>
    <message id="Chat_Select_All">
        <source>Select All</source>
        <translation>Chọn tất cả</translation>
    </message>
    <message id="Chat_Message_Full_Text">
        <source>Full message</source>
        <translation>Toàn bộ tin nhắn</translation>
    </message>
    <message id="Wallet_Connect">
        <source>Connect</source>
        <translation>Kết nối</translation>
    </message>
    <message id="Wallet_Sign">
        <source>Sign</source>
        <translation>Ký</translation>
    </message>
</context>
</TS>
