<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>Кнопки выполняют запрос агента; проверьте перед подтверждением.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>Сообщение агенту…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>Счёт</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>Агент</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>Подключить кошелёк агента</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Запрашивать кошелёк может только агент этого чата</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>Это сообщение является транзакцией и не подписывается как сообщение</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Пароль кошелька</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Подписать сообщение</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>В этой версии нельзя подтвердить транзакции, запрошенные агентами</translation>
    </message>
</context>
</TS>
