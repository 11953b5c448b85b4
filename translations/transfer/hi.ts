<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="Preview">
        <source>Preview</source>
        <translation>पूर्वावलोकन</translation>
    </message>
    <message id="Wallet_Address_Invalid">
        <source>The address is not valid for this network</source>
        <translation>यह पता इस नेटवर्क के लिए मान्य नहीं है</translation>
    </message>
    <message id="Wallet_Amount_Invalid">
        <source>Enter a valid amount</source>
        <translation>मान्य राशि दर्ज करें</translation>
    </message>
    <message id="Wallet_Balance_">
        <source>Balance: %1</source>
        <translation>शेष राशि: %1</translation>
    </message>
    <message id="Wallet_Fee_Fast">
        <source>Fast</source>
        <translation>तेज़</translation>
    </message>
    <message id="Wallet_Fee_Invalid">
        <source>Wait for the network fee</source>
        <translation>नेटवर्क शुल्क की प्रतीक्षा करें</translation>
    </message>
    <message id="Wallet_Fee_Slow">
        <source>Slow</source>
        <translation>धीमा</translation>
    </message>
    <message id="Wallet_Fee_Standard">
        <source>Standard</source>
        <translation>सामान्य</translation>
    </message>
    <message id="Wallet_Insufficient_Balance">
        <source>Insufficient balance</source>
        <translation>अपर्याप्त शेष राशि</translation>
    </message>
    <message id="Wallet_Insufficient_Fee">
        <source>Not enough to pay the network fee</source>
        <translation>नेटवर्क शुल्क के लिए पर्याप्त राशि नहीं है</translation>
    </message>
    <message id="Wallet_Send">
        <source>Send</source>
        <translation>भेजें</translation>
    </message>
    <message id="Wallet_Send_Amount">
        <source>Amount</source>
        <translation>राशि</translation>
    </message>
    <message id="Wallet_Send_Amount_Placeholder">
        <source>Enter an amount</source>
        <translation>राशि दर्ज करें</translation>
    </message>
    <message id="Wallet_Send_Fee">
        <source>Network fee</source>
        <translation>नेटवर्क शुल्क</translation>
    </message>
    <message id="Wallet_Send_Finish">
        <source>Sent</source>
        <translation>भेजा गया</translation>
    </message>
    <message id="Wallet_Send_In_Progress">
        <source>A transfer from this account is already being sent</source>
        <translation>इस खाते से एक ट्रांसफ़र पहले से भेजा जा रहा है</translation>
    </message>
    <message id="Wallet_Send_Pasword_Tip">
        <source>Enter your wallet password to send</source>
        <translation>भेजने के लिए अपना वॉलेट पासवर्ड दर्ज करें</translation>
    </message>
    <message id="Wallet_Send_Review">
        <source>Review</source>
        <translation>समीक्षा करें</translation>
    </message>
    <message id="Wallet_Send_Sending">
        <source>Sending…</source>
        <translation>भेजा जा रहा है…</translation>
    </message>
    <message id="Wallet_Send_Submitted">
        <source>The transaction was submitted to the network</source>
        <translation>लेन-देन नेटवर्क को भेज दिया गया है</translation>
    </message>
    <message id="Wallet_Send_To">
        <source>To</source>
        <translation>प्राप्तकर्ता</translation>
    </message>
    <message id="Wallet_Send_To_Placeholder">
        <source>Enter the receiving address</source>
        <translation>प्राप्तकर्ता का पता दर्ज करें</translation>
    </message>
    <message id="Wallet_Transactions_Explorer">
        <source>View in explorer</source>
        <translation>एक्सप्लोरर में देखें</translation>
    </message>
</context>
</TS>
