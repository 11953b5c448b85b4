<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="A2A">
        <source>A2A</source>
        <translation>A2A</translation>
    </message>
    <message id="Agent_Details">
        <source>Details</source>
        <translation>세부 정보</translation>
    </message>
    <message id="Agent_Dreaming">
        <source>Dreaming</source>
        <translation>드리밍</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>이 토큰이 있으면 누구나 엔드포인트를 통해 이 에이전트를 사용할 수 있습니다. 비밀로 유지하고 유출되면 갱신하세요.</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>소개</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>이 에이전트가 하는 일을 설명하세요…</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>모델</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>스킬</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>깊은 사고 수준</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>로그 및 터미널 패널</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>구성</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>만들기</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>새 에이전트 만들기</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>대시보드</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>데이터</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>“%1”이(가) 이 에이전트에서 삭제됩니다. 되돌릴 수 없습니다.</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>이 스킬을 삭제할까요?</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>삭제</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>“%1”과(와) 해당 스킬, 파일, 채팅이 삭제됩니다. 되돌릴 수 없습니다.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>이 에이전트를 삭제할까요?</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>도메인</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>복제</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>“%1”은(는) 이미 복제 중입니다</translation>
    </message>
    <message id="Edit">
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message id="Host_Cloud">
        <source>Cloud</source>
        <translation>클라우드</translation>
    </message>
    <message id="Host_Desktop">
        <source>Desktop</source>
        <translation>데스크톱</translation>
    </message>
    <message id="Last_Save_">
        <source>Last saved %1</source>
        <translation>마지막 저장 %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>로그</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>아직 로그가 없습니다.</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>구성</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>사용</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>새 토큰</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>사용 안 함</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>토큰</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>더 보기</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>새로 고침</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>에이전트 검색</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>정렬</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>최근 생성순</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>최근 채팅</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>대기 중</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>실행 중</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>터미널</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[프로세스가 상태 %1(으)로 종료되었습니다. 아무 키나 누르면 새 셸이 시작됩니다.]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[터미널을 시작할 수 없습니다. 아무 키나 누르면 다시 시도합니다.]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>지갑</translation>
    </message>
</context>
</TS>
