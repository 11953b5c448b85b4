<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>Buttons act on the agent's request; check before you confirm.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>Message the agent…</translation>
    </message>
    <message id="Blockchain_Select_Tip">
        <source>Select a network</source>
        <translation>Select a network</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message id="Chat_Wallet_Answered">
        <source>You have already answered this request in the chat.</source>
        <translation>You have already answered this request in the chat.</translation>
    </message>
    <message id="Chat_Wallet_Call_Data">
        <source>Call data</source>
        <translation>Call data</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>Connect the agent's wallet</translation>
    </message>
    <message id="Chat_Wallet_Data_Approval_For_All">
        <source>Allows %1 to move every token of this collection</source>
        <translation>Allows %1 to move every token of this collection</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve">
        <source>Allows %1 to spend %2</source>
        <translation>Allows %1 to spend %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve_Unlimited">
        <source>Allows %1 to spend an unlimited amount of this token</source>
        <translation>Allows %1 to spend an unlimited amount of this token</translation>
    </message>
    <message id="Chat_Wallet_Data_Bytes">
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message id="Chat_Wallet_Data_Length">
        <source>Length: %1 bytes</source>
        <translation>Length: %1 bytes</translation>
    </message>
    <message id="Chat_Wallet_Data_Revoke_For_All">
        <source>Withdraws the permission of %1 for this collection</source>
        <translation>Withdraws the permission of %1 for this collection</translation>
    </message>
    <message id="Chat_Wallet_Data_Selector">
        <source>Function selector: %1</source>
        <translation>Function selector: %1</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer">
        <source>Token transfer of %1 to %2</source>
        <translation>Token transfer of %1 to %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer_From">
        <source>Token transfer of %1 from %2 to %3</source>
        <translation>Token transfer of %1 from %2 to %3</translation>
    </message>
    <message id="Chat_Wallet_Data_Unknown">
        <source>Unknown function: only the bytes below say what it does</source>
        <translation>Unknown function: only the bytes below say what it does</translation>
    </message>
    <message id="Chat_Wallet_Fee">
        <source>Fee</source>
        <translation>Fee</translation>
    </message>
    <message id="Chat_Wallet_Fee_Payer">
        <source>Fee payer</source>
        <translation>Fee payer</translation>
    </message>
    <message id="Chat_Wallet_Fee_When_Sending">
        <source>set when sending, at the standard gas price</source>
        <translation>set when sending, at the standard gas price</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Only the agent of this chat can ask for its wallet</translation>
    </message>
    <message id="Chat_Wallet_From">
        <source>From</source>
        <translation>From</translation>
    </message>
    <message id="Chat_Wallet_Instructions">
        <source>Instructions</source>
        <translation>Instructions</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Account">
        <source>an account from an address table</source>
        <translation>an account from an address table</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Tables">
        <source>Some accounts come from address tables and are shown only as such.</source>
        <translation>Some accounts come from address tables and are shown only as such.</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message id="Chat_Wallet_Message_Cut">
        <source>Shown in part: the message has %1 bytes.</source>
        <translation>Shown in part: the message has %1 bytes.</translation>
    </message>
    <message id="Chat_Wallet_Native_Coin">
        <source>(native coin)</source>
        <translation>(native coin)</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message id="Chat_Wallet_No_Call_Data">
        <source>None: a plain payment</source>
        <translation>None: a plain payment</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Wallet password</translation>
    </message>
    <message id="Chat_Wallet_Program_Data">
        <source>%1 bytes of instruction data</source>
        <translation>%1 bytes of instruction data</translation>
    </message>
    <message id="Chat_Wallet_Prompt">
        <source>Agent's note</source>
        <translation>Agent's note</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data">
        <source>Raw data, %1 bytes: the bytes shown in hex are signed.</source>
        <translation>Raw data, %1 bytes: the bytes shown in hex are signed.</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data_Text">
        <source>As text: %1</source>
        <translation>As text: %1</translation>
    </message>
    <message id="Chat_Wallet_Request_Chain_Id">
        <source>chainId %1</source>
        <translation>chainId %1</translation>
    </message>
    <message id="Chat_Wallet_Select_Chain">
        <source>Select a network</source>
        <translation>Select a network</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Sign a message</translation>
    </message>
    <message id="Chat_Wallet_Sol_Transfer">
        <source>Transfer of %1 from %2 to %3</source>
        <translation>Transfer of %1 from %2 to %3</translation>
    </message>
    <message id="Chat_Wallet_Spender">
        <source>Spender</source>
        <translation>Spender</translation>
    </message>
    <message id="Chat_Wallet_Token">
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message id="Chat_Wallet_Amount">
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message id="Chat_Wallet_Unlimited">
        <source>Unlimited</source>
        <translation>Unlimited</translation>
    </message>
    <message id="Chat_Wallet_To">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="Chat_Wallet_Token_Units">
        <source>%1 base units</source>
        <translation>%1 base units</translation>
    </message>
    <message id="Chat_Wallet_Transaction_Title">
        <source>Approve transaction</source>
        <translation>Approve transaction</translation>
    </message>
    <message id="Chat_Wallet_Unlimited_Warning">
        <source>This request gives another account unlimited access to your tokens.</source>
        <translation>This request gives another account unlimited access to your tokens.</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply">
        <source>The transaction was sent, but the answer could not reach the agent:</source>
        <translation>The transaction was sent, but the answer could not reach the agent:</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply_Title">
        <source>Transaction sent</source>
        <translation>Transaction sent</translation>
    </message>
    <message id="Chat_Wallet_Value">
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message id="Chat_Message_Cut">
        <source>This message is long: only its beginning is shown.</source>
        <translation>This message is long: only its beginning is shown.</translation>
    </message>
    <message id="Chat_Message_Show_Full">
        <source>Show full text</source>
        <translation>Show full text</translation>
    </message>
    <message id="Chat_Copy_Selection">
        <source>Copy Selection</source>
        <translation>Copy Selection</translation>
    </message>
    <message id="Chat_Select_All">
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message id="Chat_Message_Full_Text">
        <source>Full message</source>
        <translation>Full message</translation>
    </message>
    <message id="Wallet_Connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="Wallet_Sign">
        <source>Sign</source>
        <translation>Sign</translation>
    </message>
</context>
</TS>
