<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>Создать счета кошелька для %1</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>Агент получит собственные счета EVM и Solana в кошельке этого компьютера</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>Позже</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>Не менее 8 символов</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>Строчная буква (a–z)</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>Цифра (0–9)</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>Заглавная буква (A–Z)</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>Актив</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>Автоплатёж</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>Разрешить агенту платить самостоятельно</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>При включённом автоплатеже агент хранит свои закрытые ключи на этом компьютере и может подписывать и отправлять платежи со своих счетов, не спрашивая вас. Включайте его только для агентов, которым доверяете, и не держите на их счетах больше, чем нужно.</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>Резервная копия</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>Новый кошелёк есть только на этом компьютере. Запишите фразу восстановления сейчас, чтобы восстановить его при потере компьютера.</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>Баланс</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>Сеть</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>Создать новый кошелёк</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>Будет создана новая фраза восстановления, она хранится на этом компьютере в зашифрованном виде</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>Экспорт закрытого ключа</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>Импортировать кошелёк</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>Восстановить кошелёк по 12–24 словам восстановления</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>Действия с кошельком</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>Фраза восстановления</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>Введите слова через один пробел</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>Новый пароль</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>Пароль кошелька</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>Введите пароль кошелька</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>Получить</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>Без резервной копии фразы восстановления этот кошелёк и средства всех его агентов будут потеряны навсегда.</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>Повторите пароль</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>Кошелёк</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>Резервная копия фразы восстановления</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>Удалить кошелёк</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>Токены</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>Транзакции</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>Здесь пока нет транзакций</translation>
    </message>
</context>
</TS>
