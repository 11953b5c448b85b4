<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>%1의 지갑 계정 만들기</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>에이전트는 이 컴퓨터의 지갑에 자체 EVM 및 Solana 계정을 갖게 됩니다</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>나중에</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>8자 이상</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>소문자(a–z) 1개</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>숫자(0–9) 1개</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>대문자(A–Z) 1개</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>자산</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>자동 결제</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>에이전트가 직접 결제하도록 허용</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>자동 결제를 켜면 이 에이전트가 개인 키를 이 컴퓨터에 보관하고, 묻지 않고 자신의 계정에서 결제에 서명하여 보낼 수 있습니다. 신뢰하는 에이전트에만 켜고, 계정에는 필요한 만큼만 두세요.</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>백업</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>새 지갑은 이 컴퓨터에만 있습니다. 컴퓨터를 잃어버려도 복원할 수 있도록 지금 복구 문구를 적어 두세요.</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>잔액</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>체인</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>새 지갑 만들기</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>새 복구 문구가 생성되어 이 컴퓨터에 암호화되어 저장됩니다</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>개인 키 내보내기</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>지갑 가져오기</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>12~24개의 복구 단어로 지갑을 복원합니다</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>지갑 작업</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>복구 문구</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>단어를 공백 하나로 구분해 입력하세요</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>새 비밀번호</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>지갑 비밀번호</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>지갑 비밀번호를 입력하세요</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>받기</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>주소</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>복구 문구를 백업하지 않으면 이 지갑과 모든 에이전트의 자금이 영구히 사라집니다.</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>비밀번호 확인</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>지갑</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>복구 문구 백업</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>지갑 삭제</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>토큰</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>거래 내역</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>아직 표시할 거래가 없습니다</translation>
    </message>
</context>
</TS>
