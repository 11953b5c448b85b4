<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>버튼은 에이전트의 요청에 따라 동작합니다. 확인하기 전에 살펴보세요.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>에이전트에게 메시지…</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>보내기</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>중지</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>계정</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>에이전트</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>에이전트 지갑 연결</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>이 채팅의 에이전트만 자신의 지갑을 요청할 수 있습니다</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>메시지</translation>
    </message>
    <message id="Chat_Wallet_Message_Is_Transaction">
        <source>This message is a transaction and is not signed as a message</source>
        <translation>이 메시지는 트랜잭션이므로 메시지로 서명하지 않습니다</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>지갑 비밀번호</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>메시지 서명</translation>
    </message>
    <message id="Chat_Wallet_Transactions_Unavailable">
        <source>Transactions requested by agents cannot be approved in this version</source>
        <translation>이 버전에서는 에이전트가 요청한 트랜잭션을 승인할 수 없습니다</translation>
    </message>
</context>
</TS>
