<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>बटन एजेंट के अनुरोध पर काम करते हैं; पुष्टि करने से पहले जाँच लें।</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>एजेंट को संदेश भेजें…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>भेजें</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>रोकें</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>खाता</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>एजेंट</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>पुष्टि करें</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>एजेंट का वॉलेट कनेक्ट करें</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>केवल इस चैट का एजेंट ही अपना वॉलेट माँग सकता है</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>संदेश</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>यह संदेश एक लेन-देन है और संदेश के रूप में हस्ताक्षरित नहीं किया जाएगा</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>नेटवर्क</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>वॉलेट पासवर्ड</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>संदेश पर हस्ताक्षर करें</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>इस संस्करण में एजेंटों द्वारा माँगे गए लेन-देन स्वीकृत नहीं किए जा सकते</translation>
    </message>
</context>
</TS>
