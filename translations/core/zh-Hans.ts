<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>余额不足</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>余额已用完</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>好</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>重试</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>处理中…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
</TS>
