<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>Wallet-Konten für %1 anlegen</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>Der Agent erhält eigene EVM- und Solana-Konten in der Wallet dieses Computers</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>Mindestens 8 Zeichen</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>Ein Kleinbuchstabe (a–z)</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>Eine Ziffer (0–9)</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>Ein Großbuchstabe (A–Z)</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>Vermögenswert</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>Automatische Zahlung</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>Agent darf selbst bezahlen</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>Mit automatischer Zahlung behält dieser Agent seine privaten Schlüssel auf diesem Computer und kann ohne Rückfrage Zahlungen von seinen Konten signieren und senden. Schalte sie nur für Agenten ein, denen du vertraust, und lass auf ihren Konten nicht mehr als nötig.</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>Sichern</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>Deine neue Wallet existiert nur auf diesem Computer. Notiere jetzt ihre Wiederherstellungsphrase, damit du sie wiederherstellen kannst, falls dieser Computer verloren geht.</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>Guthaben</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>Chain</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>Neue Wallet erstellen</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>Eine neue Wiederherstellungsphrase wird erzeugt und verschlüsselt auf diesem Computer gespeichert</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>Privaten Schlüssel exportieren</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>Wallet importieren</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>Eine Wallet aus ihren 12 bis 24 Wiederherstellungswörtern wiederherstellen</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>Wallet-Aktionen</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>Wiederherstellungsphrase</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>Wörter durch je ein Leerzeichen getrennt eingeben</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>Wallet-Passwort</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>Wallet-Passwort eingeben</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>Empfangen</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>Ohne Sicherung der Wiederherstellungsphrase sind diese Wallet und das Guthaben aller ihrer Agenten für immer verloren.</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>Passwort wiederholen</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>Wallet</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>Wiederherstellungsphrase sichern</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>Wallet entfernen</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>Token</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>Transaktionen</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>Hier gibt es noch keine Transaktionen</translation>
    </message>
</context>
</TS>
