<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>Los botones actúan a petición del agente; revisa antes de confirmar.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>Escribe al agente…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>Agente</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>Conectar el monedero del agente</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Solo el agente de este chat puede pedir su monedero</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>Este mensaje es una transacción y no se firma como mensaje</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Contraseña del monedero</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Firmar un mensaje</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>En esta versión no se pueden aprobar transacciones pedidas por agentes</translation>
    </message>
</context>
</TS>
