<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>Create wallet accounts for %1</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>The agent gets its own EVM and Solana accounts in this computer's wallet</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>At least 8 characters</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>A lower-case letter (a–z)</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>A digit (0–9)</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>An upper-case letter (A–Z)</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>Asset</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>Auto-payment</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>Let the agent pay by itself</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>Back up</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>Chain</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>Create a new wallet</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>A new recovery phrase is generated and kept encrypted on this computer</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>Export private key</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>Import a wallet</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>Restore a wallet from its 12 to 24 recovery words</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>Wallet actions</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>Recovery phrase</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>Enter the words separated by single spaces</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>New password</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>Wallet password</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>Enter the wallet password</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>Receive</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>Repeat password</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>Wallet</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>Back up recovery phrase</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>Remove wallet</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>Tokens</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>Transactions</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>No transactions to show here yet</translation>
    </message>
</context>
</TS>
