<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="Preview">
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message id="Wallet_Address_Invalid">
        <source>The address is not valid for this network</source>
        <translation>Адрес недействителен для этой сети</translation>
    </message>
    <message id="Wallet_Amount_Invalid">
        <source>Enter a valid amount</source>
        <translation>Введите корректную сумму</translation>
    </message>
    <message id="Wallet_Balance_">
        <source>Balance: %1</source>
        <translation>Баланс: %1</translation>
    </message>
    <message id="Wallet_Fee_Fast">
        <source>Fast</source>
        <translation>Быстро</translation>
    </message>
    <message id="Wallet_Fee_Invalid">
        <source>Wait for the network fee</source>
        <translation>Дождитесь расчёта комиссии сети</translation>
    </message>
    <message id="Wallet_Fee_Slow">
        <source>Slow</source>
        <translation>Медленно</translation>
    </message>
    <message id="Wallet_Fee_Standard">
        <source>Standard</source>
        <translation>Стандарт</translation>
    </message>
    <message id="Wallet_Insufficient_Balance">
        <source>Insufficient balance</source>
        <translation>Недостаточно средств</translation>
    </message>
    <message id="Wallet_Insufficient_Fee">
        <source>Not enough to pay the network fee</source>
        <translation>Недостаточно средств для комиссии сети</translation>
    </message>
    <message id="Wallet_Send">
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message id="Wallet_Send_Amount">
        <source>Amount</source>
        <translation>Сумма</translation>
    </message>
    <message id="Wallet_Send_Amount_Placeholder">
        <source>Enter an amount</source>
        <translation>Введите сумму</translation>
    </message>
    <message id="Wallet_Send_Fee">
        <source>Network fee</source>
        <translation>Комиссия сети</translation>
    </message>
    <message id="Wallet_Send_Finish">
        <source>Sent</source>
        <translation>Отправлено</translation>
    </message>
    <message id="Wallet_Send_In_Progress">
        <source>A transfer from this account is already being sent</source>
        <translation>Перевод с этого счёта уже отправляется</translation>
    </message>
    <message id="Wallet_Send_Pasword_Tip">
        <source>Enter your wallet password to send</source>
        <translation>Введите пароль кошелька для отправки</translation>
    </message>
    <message id="Wallet_Send_Review">
        <source>Review</source>
        <translation>Проверка</translation>
    </message>
    <message id="Wallet_Send_Sending">
        <source>Sending…</source>
        <translation>Отправка…</translation>
    </message>
    <message id="Wallet_Send_Submitted">
        <source>The transaction was submitted to the network</source>
        <translation>Транзакция отправлена в сеть</translation>
    </message>
    <message id="Wallet_Send_To">
        <source>To</source>
        <translation>Кому</translation>
    </message>
    <message id="Wallet_Send_To_Placeholder">
        <source>Enter the receiving address</source>
        <translation>Введите адрес получателя</translation>
    </message>
    <message id="Wallet_Transactions_Explorer">
        <source>View in explorer</source>
        <translation>Открыть в обозревателе</translation>
    </message>
</context>
</TS>
