<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="A2A">
        <source>A2A</source>
        <translation>A2A</translation>
    </message>
    <message id="Agent_Details">
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message id="Agent_Dreaming">
        <source>Dreaming</source>
        <translation>ドリーミング</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>このトークンを持つ人は誰でもエンドポイント経由でこのエージェントを使えます。秘密にし、漏れた場合は更新してください。</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>紹介</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>このエージェントの役割を説明してください…</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>スキル</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>深い思考のレベル</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>ログとターミナルのパネル</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>設定</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>作成</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>新しいエージェントを作成</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>ダッシュボード</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>「%1」はこのエージェントから削除されます。元に戻せません。</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>このスキルを削除しますか？</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>削除</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>「%1」とそのスキル、ファイル、チャットが削除されます。元に戻せません。</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>このエージェントを削除しますか？</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>ドメイン</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>複製</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>「%1」はすでに複製中です</translation>
    </message>
    <message id="Edit">
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message id="Host_Cloud">
        <source>Cloud</source>
        <translation>クラウド</translation>
    </message>
    <message id="Host_Desktop">
        <source>Desktop</source>
        <translation>デスクトップ</translation>
    </message>
    <message id="Last_Save_">
        <source>Last saved %1</source>
        <translation>最終保存 %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>ログ</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>ログはまだありません。</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>設定</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>有効にする</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>新しいトークン</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>トークン</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>その他</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>エージェントを検索</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>並べ替え</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>作成日の新しい順</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>最近のチャット</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>待機中</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>実行中</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>ターミナル</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>ペースト</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[プロセスはステータス %1 で終了しました。任意のキーで新しいシェルを開始します。]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[ターミナルを起動できませんでした。任意のキーで再試行します。]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>ウォレット</translation>
    </message>
</context>
</TS>
