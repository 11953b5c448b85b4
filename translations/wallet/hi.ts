<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>%1 के लिए वॉलेट खाते बनाएँ</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>एजेंट को इस कंप्यूटर के वॉलेट में अपने EVM और Solana खाते मिलते हैं</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>बाद में</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>आगे</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>कम से कम 8 अक्षर</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>एक छोटा अक्षर (a–z)</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>एक अंक (0–9)</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>एक बड़ा अक्षर (A–Z)</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>परिसंपत्ति</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>स्वचालित भुगतान</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>एजेंट को स्वयं भुगतान करने दें</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>स्वचालित भुगतान चालू होने पर यह एजेंट अपनी निजी कुंजियाँ इस कंप्यूटर पर रखता है और आपसे पूछे बिना अपने खातों से भुगतान पर हस्ताक्षर करके उन्हें भेज सकता है। इसे केवल उन एजेंटों के लिए चालू करें जिन पर आप भरोसा करते हैं, और उनके खातों में ज़रूरत से अधिक राशि न रखें।</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>बैकअप</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>आपका नया वॉलेट केवल इसी कंप्यूटर पर है। अभी इसका रिकवरी वाक्यांश लिख लें, ताकि कंप्यूटर खोने पर इसे पुनर्स्थापित कर सकें।</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>शेष राशि</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>चेन</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>नया वॉलेट बनाएँ</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>एक नया रिकवरी वाक्यांश बनाया जाता है और इस कंप्यूटर पर एन्क्रिप्ट करके रखा जाता है</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>निजी कुंजी निर्यात करें</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>वॉलेट आयात करें</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>12 से 24 रिकवरी शब्दों से वॉलेट पुनर्स्थापित करें</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>वॉलेट क्रियाएँ</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>रिकवरी वाक्यांश</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>शब्द एक-एक स्पेस से अलग करके दर्ज करें</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>नया पासवर्ड</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>वॉलेट पासवर्ड</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>वॉलेट पासवर्ड दर्ज करें</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>प्राप्त करें</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>पता</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>रिकवरी वाक्यांश के बैकअप के बिना यह वॉलेट और इसके हर एजेंट की धनराशि हमेशा के लिए खो जाएगी।</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>पासवर्ड दोहराएँ</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>वॉलेट</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>रिकवरी वाक्यांश का बैकअप लें</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>वॉलेट हटाएँ</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>टोकन</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>लेन-देन</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>यहाँ दिखाने के लिए अभी कोई लेन-देन नहीं है</translation>
    </message>
</context>
</TS>
