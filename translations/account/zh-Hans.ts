<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name></name>
    <message id="Invitation_Code_Empty">
        <source>No invitation codes yet.</source>
        <translation>暂无邀请码。</translation>
    </message>
    <message id="Invitation_Code_Load_Failed">
        <source>The invitation codes could not be loaded.</source>
        <translation>无法加载邀请码。</translation>
    </message>
</context>
</TS>
