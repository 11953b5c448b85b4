<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>Schaltflächen handeln auf Wunsch des Agenten; prüfen Sie vor dem Bestätigen.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>Nachricht an den Agenten…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>Wallet des Agenten verbinden</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Nur der Agent dieses Chats kann sein Wallet anfordern</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>Diese Nachricht ist eine Transaktion und wird nicht als Nachricht signiert</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Wallet-Passwort</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Nachricht signieren</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>Von Agenten angeforderte Transaktionen können in dieser Version nicht bestätigt werden</translation>
    </message>
</context>
</TS>
