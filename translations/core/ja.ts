<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>残高が少なくなっています</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>残高がありません</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>再試行</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>処理中…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
</context>
</TS>
