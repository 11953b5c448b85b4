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
    <message id="Blockchain_Select_Tip">
        <source>Select a network</source>
        <translation>네트워크 선택</translation>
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
    <message id="Chat_Wallet_Answered">
        <source>You have already answered this request in the chat.</source>
        <translation>이 요청에는 이미 채팅에서 응답했습니다.</translation>
    </message>
    <message id="Chat_Wallet_Call_Data">
        <source>Call data</source>
        <translation>호출 데이터</translation>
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
    <message id="Chat_Wallet_Data_Approval_For_All">
        <source>Allows %1 to move every token of this collection</source>
        <translation>%1에게 이 컬렉션의 모든 토큰 이동 허용</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve">
        <source>Allows %1 to spend %2</source>
        <translation>%1에게 %2 사용 허용</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve_Unlimited">
        <source>Allows %1 to spend an unlimited amount of this token</source>
        <translation>%1에게 이 토큰의 무제한 사용 허용</translation>
    </message>
    <message id="Chat_Wallet_Data_Bytes">
        <source>Data</source>
        <translation>데이터</translation>
    </message>
    <message id="Chat_Wallet_Data_Length">
        <source>Length: %1 bytes</source>
        <translation>길이: %1바이트</translation>
    </message>
    <message id="Chat_Wallet_Data_Revoke_For_All">
        <source>Withdraws the permission of %1 for this collection</source>
        <translation>이 컬렉션에 대한 %1의 권한 철회</translation>
    </message>
    <message id="Chat_Wallet_Data_Selector">
        <source>Function selector: %1</source>
        <translation>함수 선택자: %1</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer">
        <source>Token transfer of %1 to %2</source>
        <translation>토큰 전송: %1을(를) %2에게</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer_From">
        <source>Token transfer of %1 from %2 to %3</source>
        <translation>토큰 전송: %1을(를) %2에서 %3(으)로</translation>
    </message>
    <message id="Chat_Wallet_Data_Unknown">
        <source>Unknown function: only the bytes below say what it does</source>
        <translation>알 수 없는 함수: 아래 바이트만이 무엇을 하는지 알려 줍니다</translation>
    </message>
    <message id="Chat_Wallet_Fee">
        <source>Fee</source>
        <translation>수수료</translation>
    </message>
    <message id="Chat_Wallet_Fee_Payer">
        <source>Fee payer</source>
        <translation>수수료 지불자</translation>
    </message>
    <message id="Chat_Wallet_Fee_When_Sending">
        <source>set when sending, at the standard gas price</source>
        <translation>보낼 때 표준 가스 가격으로 정해집니다</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>이 채팅의 에이전트만 자신의 지갑을 요청할 수 있습니다</translation>
    </message>
    <message id="Chat_Wallet_From">
        <source>From</source>
        <translation>보내는 사람</translation>
    </message>
    <message id="Chat_Wallet_Instructions">
        <source>Instructions</source>
        <translation>명령어</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Account">
        <source>an account from an address table</source>
        <translation>주소 테이블의 계정</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Tables">
        <source>Some accounts come from address tables and are shown only as such.</source>
        <translation>일부 계정은 주소 테이블에서 가져오며 그렇게만 표시됩니다.</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>메시지</translation>
    </message>
    <message id="Chat_Wallet_Message_Cut">
        <source>Shown in part: the message has %1 bytes.</source>
        <translation>일부만 표시됨: 메시지는 %1바이트입니다.</translation>
    </message>
    <message id="Chat_Wallet_Native_Coin">
        <source>(native coin)</source>
        <translation>(기본 코인)</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message id="Chat_Wallet_No_Call_Data">
        <source>None: a plain payment</source>
        <translation>없음: 일반 송금</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>지갑 비밀번호</translation>
    </message>
    <message id="Chat_Wallet_Program_Data">
        <source>%1 bytes of instruction data</source>
        <translation>명령어 데이터 %1바이트</translation>
    </message>
    <message id="Chat_Wallet_Prompt">
        <source>Agent's note</source>
        <translation>에이전트 메모</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data">
        <source>Raw data, %1 bytes: the bytes shown in hex are signed.</source>
        <translation>원시 데이터, %1바이트: 16진수로 표시된 바이트에 서명합니다.</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data_Text">
        <source>As text: %1</source>
        <translation>텍스트로: %1</translation>
    </message>
    <message id="Chat_Wallet_Request_Chain_Id">
        <source>chainId %1</source>
        <translation>chainId %1</translation>
    </message>
    <message id="Chat_Wallet_Select_Chain">
        <source>Select a network</source>
        <translation>네트워크 선택</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>메시지 서명</translation>
    </message>
    <message id="Chat_Wallet_Sol_Transfer">
        <source>Transfer of %1 from %2 to %3</source>
        <translation>송금: %1을(를) %2에서 %3(으)로</translation>
    </message>
    <message id="Chat_Wallet_Spender">
        <source>Spender</source>
        <translation>사용자</translation>
    </message>
    <message id="Chat_Wallet_Token">
        <source>Token</source>
        <translation>토큰</translation>
    </message>
    <message id="Chat_Wallet_Amount">
        <source>Amount</source>
        <translation>금액</translation>
    </message>
    <message id="Chat_Wallet_Unlimited">
        <source>Unlimited</source>
        <translation>무제한</translation>
    </message>
    <message id="Chat_Wallet_To">
        <source>To</source>
        <translation>받는 사람</translation>
    </message>
    <message id="Chat_Wallet_Token_Units">
        <source>%1 base units</source>
        <translation>%1 기본 단위</translation>
    </message>
    <message id="Chat_Wallet_Transaction_Title">
        <source>Approve transaction</source>
        <translation>트랜잭션 승인</translation>
    </message>
    <message id="Chat_Wallet_Unlimited_Warning">
        <source>This request gives another account unlimited access to your tokens.</source>
        <translation>이 요청은 다른 계정에 내 토큰에 대한 무제한 접근 권한을 줍니다.</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply">
        <source>The transaction was sent, but the answer could not reach the agent:</source>
        <translation>트랜잭션은 전송되었지만 응답이 에이전트에게 전달되지 않았습니다:</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply_Title">
        <source>Transaction sent</source>
        <translation>트랜잭션 전송됨</translation>
    </message>
    <message id="Chat_Wallet_Value">
        <source>Value</source>
        <translation>금액</translation>
    </message>
    <message id="Chat_Message_Cut">
        <source>This message is long: only its beginning is shown.</source>
        <translation>이 메시지는 길어서 앞부분만 표시됩니다.</translation>
    </message>
    <message id="Chat_Message_Show_Full">
        <source>Show full text</source>
        <translation>전체 텍스트 보기</translation>
    </message>
    <message id="Chat_Copy_Selection">
        <source>Copy Selection</source>
        <translation>선택 영역 복사</translation>
    </message>
    <message id="Chat_Select_All">
        <source>Select All</source>
        <translation>모두 선택</translation>
    </message>
    <message id="Chat_Message_Full_Text">
        <source>Full message</source>
        <translation>전체 메시지</translation>
    </message>
    <message id="Wallet_Connect">
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message id="Wallet_Sign">
        <source>Sign</source>
        <translation>서명</translation>
    </message>
</context>
</TS>
