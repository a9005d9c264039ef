package Stacks is
   procedure Push (X : Integer);
   function Pop return Integer;
end Stacks;
