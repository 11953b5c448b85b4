<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="Active">
        <source>Active</source>
        <translation>有効</translation>
    </message>
    <message id="Pause">
        <source>Paused</source>
        <translation>一時停止</translation>
    </message>
    <message id="Draft">
        <source>Draft</source>
        <translation>下書き</translation>
    </message>
    <message id="Agent_Options_Select_Tip">
        <source>Select an option</source>
        <translation>選択してください</translation>
    </message>
    <message id="Modules_DragAndDrop_Tip">
        <source>Drag modules here from the list on the left</source>
        <translation>左のリストからここへモジュールをドラッグ</translation>
    </message>
    <message id="Search_Modules">
        <source>Search modules</source>
        <translation>モジュールを検索</translation>
    </message>
    <message id="Module_Task_Placeholder">
        <source>Describe the task for this module</source>
        <translation>このモジュールのタスクを記述してください</translation>
    </message>
    <message id="Agent_Settings">
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message id="Agent_Skill_Name">
        <source>Skill name</source>
        <translation>スキル名</translation>
    </message>
    <message id="Agent_Skill_Description">
        <source>Skill description</source>
        <translation>スキルの説明</translation>
    </message>
    <message id="Agent_Skill_Name_Placeholder">
        <source>Enter a name for the skill</source>
        <translation>スキル名を入力してください</translation>
    </message>
    <message id="Agent_Skill_Description_Placeholder">
        <source>Enter a description for the skill</source>
        <translation>スキルの説明を入力してください</translation>
    </message>
    <message id="Tips">
        <source>Tips</source>
        <translation>ヒント</translation>
    </message>
    <message id="Module_Drag_Handle">
        <source>Drag to reorder</source>
        <translation>ドラッグして並べ替え</translation>
    </message>
    <message id="Module_Random_Strategy">
        <source>Suggest a strategy</source>
        <translation>戦略を提案</translation>
    </message>
    <message id="Module_Remove">
        <source>Remove module</source>
        <translation>モジュールを削除</translation>
    </message>
    <message id="Search_Clear">
        <source>Clear search</source>
        <translation>検索をクリア</translation>
    </message>
</context>
</TS>
