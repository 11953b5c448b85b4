<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>ボタンはエージェントの依頼で動作します。確認する前によくお確かめください。</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>エージェントにメッセージ…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>アカウント</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>エージェント</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>エージェントのウォレットに接続</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>ウォレットを要求できるのはこのチャットのエージェントだけです</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>このメッセージはトランザクションのため、メッセージとして署名しません</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>ウォレットのパスワード</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>メッセージに署名</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>このバージョンではエージェントが依頼したトランザクションを承認できません</translation>
    </message>
</context>
</TS>
