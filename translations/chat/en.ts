<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>Buttons act on the agent's request; check before you confirm.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>Message the agent…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>Connect the agent's wallet</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Only the agent of this chat can ask for its wallet</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>This message is a transaction and is not signed as a message</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Wallet password</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Sign a message</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>Transactions requested by agents cannot be approved in this version</translation>
    </message>
</context>
</TS>
