<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name></name>
    <message id="A2A">
        <source>A2A</source>
        <translation>A2A</translation>
    </message>
    <message id="Agent_Details">
        <source>Details</source>
        <translation>विवरण</translation>
    </message>
    <message id="Agent_Dreaming">
        <source>Dreaming</source>
        <translation>स्वप्न</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>इस टोकन वाला कोई भी व्यक्ति इसके एंडपॉइंट से इस एजेंट का उपयोग कर सकता है। इसे गुप्त रखें और लीक होने पर नवीनीकृत करें।</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>परिचय</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>बताइए कि यह एजेंट क्या करता है…</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>मॉडल</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>कौशल</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>गहन चिंतन स्तर</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>लॉग और टर्मिनल पैनल</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>बंद करें</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>कॉन्फ़िगर करें</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>पुष्टि करें</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>बनाएँ</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>नया एजेंट बनाएँ</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>डैशबोर्ड</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>डेटा</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>हटाएँ</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>“%1” इस एजेंट से हटा दिया जाएगा। इसे पूर्ववत नहीं किया जा सकता।</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>यह कौशल हटाएँ?</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>नष्ट करें</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>“%1” और इसके कौशल, फ़ाइलें और चैट हटा दिए जाएँगे। इसे पूर्ववत नहीं किया जा सकता।</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>इस एजेंट को नष्ट करें?</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>क्षेत्र</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>डुप्लिकेट करें</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>“%1” की प्रतिलिपि पहले से बनाई जा रही है</translation>
    </message>
    <message id="Edit">
        <source>Edit</source>
        <translation>संपादित करें</translation>
    </message>
    <message id="Host_Cloud">
        <source>Cloud</source>
        <translation>क्लाउड</translation>
    </message>
    <message id="Host_Desktop">
        <source>Desktop</source>
        <translation>डेस्कटॉप</translation>
    </message>
    <message id="Last_Save_">
        <source>Last saved %1</source>
        <translation>अंतिम बार सहेजा गया %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>लॉग</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>अभी कोई लॉग नहीं।</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>कॉन्फ़िगर करें</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>सक्षम करें</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>नया टोकन</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>स्थिति</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>अक्षम</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>टोकन</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>और</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>रीफ़्रेश करें</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>सहेजें</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>एजेंट खोजें</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>क्रमबद्ध करें</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>सबसे नए बनाए गए</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>हाल की चैट</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>स्थिति</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>निष्क्रिय</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>चल रहा है</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>टर्मिनल</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>कॉपी करें</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>पेस्ट करें</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[प्रक्रिया स्थिति %1 के साथ समाप्त हुई। नया शेल शुरू करने के लिए कोई भी कुंजी दबाएँ।]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[टर्मिनल शुरू नहीं हो सका। फिर से प्रयास करने के लिए कोई भी कुंजी दबाएँ।]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>वॉलेट</translation>
    </message>
</context>
</TS>
