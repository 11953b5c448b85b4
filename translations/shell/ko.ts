<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>계정</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>콘솔</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>지원팀에 문의</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>코드 복사</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel. 모든 권리 보유.</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>이메일</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>초대 코드</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>초대</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>마켓</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>에이전트를 선택하거나 새로 만들어 시작하세요</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>에이전트 브라우저 열기</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>웹 지갑 열기</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>전화번호</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>프로필</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>키링을 읽을 수 없습니다</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>로그인</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>환영합니다! 계속하려면 로그인하세요</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>로그아웃</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>가입하기</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>계정이 없으신가요?</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>서비스 약관</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>모양</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>다크</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>라이트</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>새 버전이 있습니다</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>업그레이드</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>에이전트 브라우저의 새 버전이 있습니다. 지금 다운로드하여 설치할까요?</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>새 에이전트 종속 항목이 있습니다. 지금 다운로드하여 설치할까요?</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>데스크톱 에이전트용 새 Python 런타임이 있습니다. 지금 다운로드하여 설치할까요?</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>사용자 ID</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>지갑</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
</context>
</TS>
