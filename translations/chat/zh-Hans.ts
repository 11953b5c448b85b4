<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>按钮按智能体的请求执行操作；确认前请仔细核对。</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>给智能体发消息…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>智能体</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>连接智能体的钱包</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>只有此对话的智能体可以请求其钱包</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>此消息是一笔交易，不会作为消息签名</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>钱包密码</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>签名消息</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>此版本无法批准智能体请求的交易</translation>
    </message>
</context>
</TS>
