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
    <message id="Blockchain_Select_Tip">
        <source>Select a network</source>
        <translation>नेटवर्क चुनें</translation>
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
    <message id="Chat_Wallet_Answered">
        <source>You have already answered this request in the chat.</source>
        <translation>आप चैट में इस अनुरोध का उत्तर पहले ही दे चुके हैं।</translation>
    </message>
    <message id="Chat_Wallet_Call_Data">
        <source>Call data</source>
        <translation>कॉल डेटा</translation>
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
    <message id="Chat_Wallet_Data_Approval_For_All">
        <source>Allows %1 to move every token of this collection</source>
        <translation>%1 को इस संग्रह के सभी टोकन ले जाने की अनुमति</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve">
        <source>Allows %1 to spend %2</source>
        <translation>%1 को %2 खर्च करने की अनुमति</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve_Unlimited">
        <source>Allows %1 to spend an unlimited amount of this token</source>
        <translation>%1 को इस टोकन की असीमित राशि खर्च करने की अनुमति</translation>
    </message>
    <message id="Chat_Wallet_Data_Bytes">
        <source>Data</source>
        <translation>डेटा</translation>
    </message>
    <message id="Chat_Wallet_Data_Length">
        <source>Length: %1 bytes</source>
        <translation>लंबाई: %1 बाइट</translation>
    </message>
    <message id="Chat_Wallet_Data_Revoke_For_All">
        <source>Withdraws the permission of %1 for this collection</source>
        <translation>इस संग्रह के लिए %1 की अनुमति वापस लेता है</translation>
    </message>
    <message id="Chat_Wallet_Data_Selector">
        <source>Function selector: %1</source>
        <translation>फ़ंक्शन चयनकर्ता: %1</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer">
        <source>Token transfer of %1 to %2</source>
        <translation>%1 का टोकन ट्रांसफ़र %2 को</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer_From">
        <source>Token transfer of %1 from %2 to %3</source>
        <translation>%1 का टोकन ट्रांसफ़र %2 से %3 को</translation>
    </message>
    <message id="Chat_Wallet_Data_Unknown">
        <source>Unknown function: only the bytes below say what it does</source>
        <translation>अज्ञात फ़ंक्शन: यह क्या करता है, केवल नीचे के बाइट बताते हैं</translation>
    </message>
    <message id="Chat_Wallet_Fee">
        <source>Fee</source>
        <translation>शुल्क</translation>
    </message>
    <message id="Chat_Wallet_Fee_Payer">
        <source>Fee payer</source>
        <translation>शुल्क भुगतानकर्ता</translation>
    </message>
    <message id="Chat_Wallet_Fee_When_Sending">
        <source>set when sending, at the standard gas price</source>
        <translation>भेजते समय तय होगा, मानक गैस मूल्य पर</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>केवल इस चैट का एजेंट ही अपना वॉलेट माँग सकता है</translation>
    </message>
    <message id="Chat_Wallet_From">
        <source>From</source>
        <translation>से</translation>
    </message>
    <message id="Chat_Wallet_Instructions">
        <source>Instructions</source>
        <translation>निर्देश</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Account">
        <source>an account from an address table</source>
        <translation>पता तालिका का एक खाता</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Tables">
        <source>Some accounts come from address tables and are shown only as such.</source>
        <translation>कुछ खाते पता तालिकाओं से आते हैं और केवल इसी रूप में दिखाए जाते हैं।</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>संदेश</translation>
    </message>
    <message id="Chat_Wallet_Message_Cut">
        <source>Shown in part: the message has %1 bytes.</source>
        <translation>आंशिक रूप से दिखाया गया: संदेश में %1 बाइट हैं।</translation>
    </message>
    <message id="Chat_Wallet_Native_Coin">
        <source>(native coin)</source>
        <translation>(मूल सिक्का)</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>नेटवर्क</translation>
    </message>
    <message id="Chat_Wallet_No_Call_Data">
        <source>None: a plain payment</source>
        <translation>कोई नहीं: एक साधारण भुगतान</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>वॉलेट पासवर्ड</translation>
    </message>
    <message id="Chat_Wallet_Program_Data">
        <source>%1 bytes of instruction data</source>
        <translation>%1 बाइट निर्देश डेटा</translation>
    </message>
    <message id="Chat_Wallet_Prompt">
        <source>Agent's note</source>
        <translation>एजेंट की टिप्पणी</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data">
        <source>Raw data, %1 bytes: the bytes shown in hex are signed.</source>
        <translation>कच्चा डेटा, %1 बाइट: हेक्स में दिखाए गए बाइट पर हस्ताक्षर होते हैं।</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data_Text">
        <source>As text: %1</source>
        <translation>पाठ के रूप में: %1</translation>
    </message>
    <message id="Chat_Wallet_Request_Chain_Id">
        <source>chainId %1</source>
        <translation>chainId %1</translation>
    </message>
    <message id="Chat_Wallet_Select_Chain">
        <source>Select a network</source>
        <translation>नेटवर्क चुनें</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>संदेश पर हस्ताक्षर करें</translation>
    </message>
    <message id="Chat_Wallet_Sol_Transfer">
        <source>Transfer of %1 from %2 to %3</source>
        <translation>%1 का ट्रांसफ़र %2 से %3 को</translation>
    </message>
    <message id="Chat_Wallet_Spender">
        <source>Spender</source>
        <translation>खर्च करने वाला</translation>
    </message>
    <message id="Chat_Wallet_Token">
        <source>Token</source>
        <translation>टोकन</translation>
    </message>
    <message id="Chat_Wallet_Amount">
        <source>Amount</source>
        <translation>राशि</translation>
    </message>
    <message id="Chat_Wallet_Unlimited">
        <source>Unlimited</source>
        <translation>असीमित</translation>
    </message>
    <message id="Chat_Wallet_To">
        <source>To</source>
        <translation>को</translation>
    </message>
    <message id="Chat_Wallet_Token_Units">
        <source>%1 base units</source>
        <translation>%1 मूल इकाइयाँ</translation>
    </message>
    <message id="Chat_Wallet_Transaction_Title">
        <source>Approve transaction</source>
        <translation>लेन-देन स्वीकृत करें</translation>
    </message>
    <message id="Chat_Wallet_Unlimited_Warning">
        <source>This request gives another account unlimited access to your tokens.</source>
        <translation>यह अनुरोध किसी अन्य खाते को आपके टोकन तक असीमित पहुँच देता है।</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply">
        <source>The transaction was sent, but the answer could not reach the agent:</source>
        <translation>लेन-देन भेज दिया गया, लेकिन उत्तर एजेंट तक नहीं पहुँचा:</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply_Title">
        <source>Transaction sent</source>
        <translation>लेन-देन भेजा गया</translation>
    </message>
    <message id="Chat_Wallet_Value">
        <source>Value</source>
        <translation>राशि</translation>
    </message>
    <message id="Chat_Message_Cut">
        <source>This message is long: only its beginning is shown.</source>
        <translation>यह संदेश लंबा है: केवल इसका आरंभ दिखाया गया है।</translation>
    </message>
    <message id="Chat_Message_Show_Full">
        <source>Show full text</source>
        <translation>पूरा पाठ दिखाएँ</translation>
    </message>
    <message id="Chat_Copy_Selection">
        <source>Copy Selection</source>
        <translation>चयन कॉपी करें</translation>
    </message>
    <message id="Chat_Select_All">
        <source>Select All</source>
        <translation>सभी चुनें</translation>
    </message>
    <message id="Chat_Message_Full_Text">
        <source>Full message</source>
        <translation>पूरा संदेश</translation>
    </message>
    <message id="Wallet_Connect">
        <source>Connect</source>
        <translation>कनेक्ट करें</translation>
    </message>
    <message id="Wallet_Sign">
        <source>Sign</source>
        <translation>हस्ताक्षर करें</translation>
    </message>
</context>
</TS>
