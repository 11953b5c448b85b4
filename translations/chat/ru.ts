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
    <message id="Blockchain_Select_Tip">
        <source>Select a network</source>
        <translation>Выберите сеть</translation>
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
    <message id="Chat_Wallet_Answered">
        <source>You have already answered this request in the chat.</source>
        <translation>Вы уже ответили на этот запрос в чате.</translation>
    </message>
    <message id="Chat_Wallet_Call_Data">
        <source>Call data</source>
        <translation>Данные вызова</translation>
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
    <message id="Chat_Wallet_Data_Approval_For_All">
        <source>Allows %1 to move every token of this collection</source>
        <translation>Разрешает %1 перемещать все токены этой коллекции</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve">
        <source>Allows %1 to spend %2</source>
        <translation>Разрешает %1 тратить %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve_Unlimited">
        <source>Allows %1 to spend an unlimited amount of this token</source>
        <translation>Разрешает %1 тратить неограниченное количество этого токена</translation>
    </message>
    <message id="Chat_Wallet_Data_Bytes">
        <source>Data</source>
        <translation>Данные</translation>
    </message>
    <message id="Chat_Wallet_Data_Length">
        <source>Length: %1 bytes</source>
        <translation>Длина: %1 байт</translation>
    </message>
    <message id="Chat_Wallet_Data_Revoke_For_All">
        <source>Withdraws the permission of %1 for this collection</source>
        <translation>Отзывает разрешение %1 для этой коллекции</translation>
    </message>
    <message id="Chat_Wallet_Data_Selector">
        <source>Function selector: %1</source>
        <translation>Селектор функции: %1</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer">
        <source>Token transfer of %1 to %2</source>
        <translation>Перевод токенов: %1 на %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer_From">
        <source>Token transfer of %1 from %2 to %3</source>
        <translation>Перевод токенов: %1 с %2 на %3</translation>
    </message>
    <message id="Chat_Wallet_Data_Unknown">
        <source>Unknown function: only the bytes below say what it does</source>
        <translation>Неизвестная функция: что она делает, видно только по байтам ниже</translation>
    </message>
    <message id="Chat_Wallet_Fee">
        <source>Fee</source>
        <translation>Комиссия</translation>
    </message>
    <message id="Chat_Wallet_Fee_Payer">
        <source>Fee payer</source>
        <translation>Плательщик комиссии</translation>
    </message>
    <message id="Chat_Wallet_Fee_When_Sending">
        <source>set when sending, at the standard gas price</source>
        <translation>определяется при отправке, по стандартной цене газа</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Запрашивать кошелёк может только агент этого чата</translation>
    </message>
    <message id="Chat_Wallet_From">
        <source>From</source>
        <translation>От</translation>
    </message>
    <message id="Chat_Wallet_Instructions">
        <source>Instructions</source>
        <translation>Инструкции</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Account">
        <source>an account from an address table</source>
        <translation>счёт из адресной таблицы</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Tables">
        <source>Some accounts come from address tables and are shown only as such.</source>
        <translation>Некоторые счета взяты из адресных таблиц и показаны только так.</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message id="Chat_Wallet_Message_Cut">
        <source>Shown in part: the message has %1 bytes.</source>
        <translation>Показано частично: в сообщении %1 байт.</translation>
    </message>
    <message id="Chat_Wallet_Native_Coin">
        <source>(native coin)</source>
        <translation>(нативная монета)</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message id="Chat_Wallet_No_Call_Data">
        <source>None: a plain payment</source>
        <translation>Нет: обычный платёж</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Пароль кошелька</translation>
    </message>
    <message id="Chat_Wallet_Program_Data">
        <source>%1 bytes of instruction data</source>
        <translation>%1 байт данных инструкции</translation>
    </message>
    <message id="Chat_Wallet_Prompt">
        <source>Agent's note</source>
        <translation>Пояснение агента</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data">
        <source>Raw data, %1 bytes: the bytes shown in hex are signed.</source>
        <translation>Необработанные данные, %1 байт: подписываются байты, показанные в шестнадцатеричном виде.</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data_Text">
        <source>As text: %1</source>
        <translation>Как текст: %1</translation>
    </message>
    <message id="Chat_Wallet_Request_Chain_Id">
        <source>chainId %1</source>
        <translation>chainId %1</translation>
    </message>
    <message id="Chat_Wallet_Select_Chain">
        <source>Select a network</source>
        <translation>Выберите сеть</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Подписать сообщение</translation>
    </message>
    <message id="Chat_Wallet_Sol_Transfer">
        <source>Transfer of %1 from %2 to %3</source>
        <translation>Перевод %1 с %2 на %3</translation>
    </message>
    <message id="Chat_Wallet_Spender">
        <source>Spender</source>
        <translation>Получатель разрешения</translation>
    </message>
    <message id="Chat_Wallet_Token">
        <source>Token</source>
        <translation>Токен</translation>
    </message>
    <message id="Chat_Wallet_Amount">
        <source>Amount</source>
        <translation>Сумма</translation>
    </message>
    <message id="Chat_Wallet_Unlimited">
        <source>Unlimited</source>
        <translation>Без ограничений</translation>
    </message>
    <message id="Chat_Wallet_To">
        <source>To</source>
        <translation>Кому</translation>
    </message>
    <message id="Chat_Wallet_Token_Units">
        <source>%1 base units</source>
        <translation>%1 базовых единиц</translation>
    </message>
    <message id="Chat_Wallet_Transaction_Title">
        <source>Approve transaction</source>
        <translation>Подтверждение транзакции</translation>
    </message>
    <message id="Chat_Wallet_Unlimited_Warning">
        <source>This request gives another account unlimited access to your tokens.</source>
        <translation>Этот запрос даёт другому счёту неограниченный доступ к вашим токенам.</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply">
        <source>The transaction was sent, but the answer could not reach the agent:</source>
        <translation>Транзакция отправлена, но ответ не дошёл до агента:</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply_Title">
        <source>Transaction sent</source>
        <translation>Транзакция отправлена</translation>
    </message>
    <message id="Chat_Wallet_Value">
        <source>Value</source>
        <translation>Сумма</translation>
    </message>
    <message id="Chat_Message_Cut">
        <source>This message is long: only its beginning is shown.</source>
        <translation>Это длинное сообщение: показано только его начало.</translation>
    </message>
    <message id="Chat_Message_Show_Full">
        <source>Show full text</source>
        <translation>Показать весь текст</translation>
    </message>
    <message id="Chat_Copy_Selection">
        <source>Copy Selection</source>
        <translation>Копировать выделенное</translation>
    </message>
    <message id="Chat_Select_All">
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
    <message id="Chat_Message_Full_Text">
        <source>Full message</source>
        <translation>Полное сообщение</translation>
    </message>
    <message id="Wallet_Connect">
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message id="Wallet_Sign">
        <source>Sign</source>
        <translation>Подписать</translation>
    </message>
</context>
</TS>
