<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>खाता</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>कंसोल</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>सहायता को लिखें</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>कोड कॉपी करें</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel. सर्वाधिकार सुरक्षित।</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>ईमेल</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>आमंत्रण कोड</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>आमंत्रित करें</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>भाषा</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>मार्केट</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>कोई एजेंट चुनें, या शुरू करने के लिए एक बनाएँ</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>एजेंट ब्राउज़र खोलें</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>वेब वॉलेट खोलें</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>फ़ोन</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>प्रोफ़ाइल</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>कीरिंग पढ़ी नहीं जा सकी</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>साइन इन करें</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>स्वागत है! जारी रखने के लिए साइन इन करें</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>साइन आउट करें</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>साइन अप करें</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>खाता नहीं है?</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>सेवा की शर्तें</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>रूप-रंग</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>डार्क</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>लाइट</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>सिस्टम</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>नया संस्करण उपलब्ध है</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>अपग्रेड करें</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>एजेंट ब्राउज़र का नया संस्करण उपलब्ध है। क्या अभी डाउनलोड और इंस्टॉल करें?</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>नई एजेंट निर्भरताएँ उपलब्ध हैं। क्या अभी डाउनलोड और इंस्टॉल करें?</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>डेस्कटॉप एजेंट के लिए नया Python रनटाइम उपलब्ध है। क्या अभी डाउनलोड और इंस्टॉल करें?</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>उपयोगकर्ता आईडी</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>संस्करण</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>वॉलेट</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
</context>
</TS>
