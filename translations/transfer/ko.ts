<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="Preview">
        <source>Preview</source>
        <translation>미리 보기</translation>
    </message>
    <message id="Wallet_Address_Invalid">
        <source>The address is not valid for this network</source>
        <translation>이 네트워크에 유효하지 않은 주소입니다</translation>
    </message>
    <message id="Wallet_Amount_Invalid">
        <source>Enter a valid amount</source>
        <translation>올바른 금액을 입력하세요</translation>
    </message>
    <message id="Wallet_Balance_">
        <source>Balance: %1</source>
        <translation>잔액: %1</translation>
    </message>
    <message id="Wallet_Fee_Fast">
        <source>Fast</source>
        <translation>빠름</translation>
    </message>
    <message id="Wallet_Fee_Invalid">
        <source>Wait for the network fee</source>
        <translation>네트워크 수수료 계산을 기다려 주세요</translation>
    </message>
    <message id="Wallet_Fee_Slow">
        <source>Slow</source>
        <translation>느림</translation>
    </message>
    <message id="Wallet_Fee_Standard">
        <source>Standard</source>
        <translation>표준</translation>
    </message>
    <message id="Wallet_Insufficient_Balance">
        <source>Insufficient balance</source>
        <translation>잔액이 부족합니다</translation>
    </message>
    <message id="Wallet_Insufficient_Fee">
        <source>Not enough to pay the network fee</source>
        <translation>네트워크 수수료를 낼 잔액이 부족합니다</translation>
    </message>
    <message id="Wallet_Send">
        <source>Send</source>
        <translation>보내기</translation>
    </message>
    <message id="Wallet_Send_Amount">
        <source>Amount</source>
        <translation>금액</translation>
    </message>
    <message id="Wallet_Send_Amount_Placeholder">
        <source>Enter an amount</source>
        <translation>금액 입력</translation>
    </message>
    <message id="Wallet_Send_Fee">
        <source>Network fee</source>
        <translation>네트워크 수수료</translation>
    </message>
    <message id="Wallet_Send_Finish">
        <source>Sent</source>
        <translation>보냄</translation>
    </message>
    <message id="Wallet_Send_In_Progress">
        <source>A transfer from this account is already being sent</source>
        <translation>이 계정에서 이미 송금이 진행 중입니다</translation>
    </message>
    <message id="Wallet_Send_Pasword_Tip">
        <source>Enter your wallet password to send</source>
        <translation>보내려면 지갑 비밀번호를 입력하세요</translation>
    </message>
    <message id="Wallet_Send_Review">
        <source>Review</source>
        <translation>송금 확인</translation>
    </message>
    <message id="Wallet_Send_Sending">
        <source>Sending…</source>
        <translation>보내는 중…</translation>
    </message>
    <message id="Wallet_Send_Submitted">
        <source>The transaction was submitted to the network</source>
        <translation>트랜잭션이 네트워크에 제출되었습니다</translation>
    </message>
    <message id="Wallet_Send_To">
        <source>To</source>
        <translation>받는 주소</translation>
    </message>
    <message id="Wallet_Send_To_Placeholder">
        <source>Enter the receiving address</source>
        <translation>받는 주소 입력</translation>
    </message>
    <message id="Wallet_Transactions_Explorer">
        <source>View in explorer</source>
        <translation>익스플로러에서 보기</translation>
    </message>
</context>
</TS>
