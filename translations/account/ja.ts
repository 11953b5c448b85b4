<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="Invitation_Code_Empty">
        <source>No invitation codes yet.</source>
        <translation>招待コードはまだありません。</translation>
    </message>
    <message id="Invitation_Code_Load_Failed">
        <source>The invitation codes could not be loaded.</source>
        <translation>招待コードを読み込めませんでした。</translation>
    </message>
</context>
</TS>
