<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>활성</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>일시 중지</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>초안</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>옵션을 선택하세요</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>왼쪽 목록에서 모듈을 여기로 끌어오세요</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>모듈 검색</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>이 모듈의 작업을 설명하세요</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>스킬 이름</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>스킬 설명</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>스킬 이름을 입력하세요</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>스킬 설명을 입력하세요</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>팁</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>드래그하여 순서 변경</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>전략 추천</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>모듈 제거</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>검색 지우기</translation>
    </message>
</context>
</TS>
